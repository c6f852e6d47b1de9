#pragma once
// Keeping a settings file that cannot be read aside, with its journal, so that a stop at any moment
// (a kill, a crash, a power cut) leaves a complete copy somewhere: the journal files are copied next
// to the free aside name first, then the database is renamed there in one step, and only then are
// the old journal files removed. Never replaces or deletes anything that is not a leftover.
#include <filesystem>
#include <functional>

namespace platform {

// Moves file (and its "-wal", "-journal" files; "-shm" is only an index SQLite rebuilds) to the first
// free "<file>.corrupt-N" and gives that name. onStep runs after each step on disk (tests stop there).
// Throws std::runtime_error when nothing can be kept aside.
std::filesystem::path SetAsideWithJournals(const std::filesystem::path& file,
                                           const std::function<void()>& onStep = {});

// Journal files left beside a database that is no longer there (a stop between the rename and their
// removal above) would be replayed into the next, fresh database: removes them. Nothing happens
// while the database exists.
void RemoveOrphanJournals(const std::filesystem::path& file);

}  // namespace platform
