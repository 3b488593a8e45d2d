// The failure of a Jet read that was stopped before its end, by the person
// waiting for it or because nothing moved for a long time: it says nothing of
// the file, so nobody remembers it, and the next use of the file reads again.
#pragma once

#include "catalog/base/CatalogError.h"

namespace catalog {

class JetReadStopped : public CatalogError {
public:
    using CatalogError::CatalogError;
};

} // namespace catalog
