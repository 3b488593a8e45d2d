// The program's side of a long catalogue read: the forms runtime's wait, with
// its progress window named after the file read.
#pragma once

#include "catalog/base/ReadWatch.h"

#include <memory>

namespace forms {
class Wait;
}

namespace app {

class CatalogReadWatch : public catalog::ReadWatch {
public:
    CatalogReadWatch();
    ~CatalogReadWatch() override;

    void begin(const std::string& path) override;
    bool proceed(double share) override;
    void end() override;

private:
    std::unique_ptr<forms::Wait> m_wait;
};

} // namespace app
