// Quiets the notes of Qt's offscreen platform, on which the tests and benchmarks run.
#pragma once

namespace testsupport {

// Installs a Qt message handler that drops the platform's "This plugin does
// not support ..." notes (every shown window brings one: it cannot be raised)
// and hands every other message on to the handler installed before. Called
// again, it changes nothing.
void quietOffscreenNotes();

} // namespace testsupport
