/*
 * Shows the forms runtime's wait, named after the file being read, from begin to end, and passes
 * each share of progress on to it.
 */
#include "app/CatalogReadWatch.h"

#include "forms/Wait.h"

#include <filesystem>

namespace app {

CatalogReadWatch::CatalogReadWatch() = default;

CatalogReadWatch::~CatalogReadWatch() = default;

void CatalogReadWatch::begin(const std::string& path) {
    const std::filesystem::path file(path);
    m_wait = std::make_unique<forms::Wait>(QString::fromStdString(file.filename().string()));
}

bool CatalogReadWatch::proceed(double share) {
    // Without a begun wait, the read goes on.
    return !m_wait || m_wait->proceed(share);
}

void CatalogReadWatch::end() {
    m_wait.reset();
}

} // namespace app
