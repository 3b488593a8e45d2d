// main of the GUI tests: a QApplication (offscreen under CTest) around the GoogleTest run.
#include "tests/support/OffscreenNotes.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testsupport::quietOffscreenNotes();
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
