// The write-ahead log (the "-wal" file) that SQLite may leave beside a
// database: committed changes that are not yet in the database file itself.
//
// Errors: none; a log that cannot be read counts as holding changes.
#pragma once

#include <string>

namespace catalog {

// The log beside the database file at path.
std::string walPath(const std::string& path);
// True when the log at walPath holds a committed transaction: a frame that
// ends a transaction among the frames of the log's current generation.
bool walHoldsCommits(const std::string& walPath);

} // namespace catalog
