// The main menu of the real program: its layout, its four commands and the ways to end the program.
#include "tests/support/CatalogFixture.h"
#include "tests/support/ClerkView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/WithoutPrivileges.h"

#include "forms/Forms.h"
#include "forms/OptionButton.h"
#include "forms/TextBox.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

using testsupport::GuiDriver;
using testsupport::ProgramDriver;

namespace {

namespace fs = std::filesystem;

QStringList loadedNames() {
    QStringList names;
    for (int i = 0; i < forms::Forms::Count(); ++i)
        names << forms::Forms::Item(i).Name();
    return names;
}

// A stand-in for the viewer that notes each start (its arguments) in started.txt beside itself.
fs::path writeStandInViewer(const fs::path& driveC) {
    // Spelled in other cases than the fixed path: each component is matched regardless of case.
    const fs::path folder = driveC / "ACROBAT3" / "reader";
    fs::create_directories(folder);
    const fs::path viewer = folder / "AcroRd32.exe";
    std::ofstream(viewer) << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/started.txt\"\n";
    fs::permissions(viewer, fs::perms::owner_all, fs::perm_options::add);
    return folder / "started.txt";
}

QStringList linesOf(const fs::path& file) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Points the desktop's data and configuration folders into base, with an
// application for PDF documents when pdfViewer is set, so that asking the desktop
// for one gives the same answer on every machine.
void useDesktopFolders(testsupport::ScopedEnvironment& environment, const fs::path& base, bool pdfViewer) {
    const fs::path applications = base / "desktop" / "applications";
    fs::create_directories(applications);
    if (pdfViewer) {
        std::ofstream(applications / "vexorin-test-viewer.desktop")
            << "[Desktop Entry]\nType=Application\nName=Test viewer\nExec=true %f\nMimeType=application/pdf;\n";
    }
    environment.set("XDG_DATA_HOME", (base / "desktop").c_str());
    environment.set("XDG_DATA_DIRS", (base / "desktop").c_str());
    environment.set("XDG_CONFIG_HOME", (base / "desktop").c_str());
    environment.set("XDG_CONFIG_DIRS", (base / "desktop").c_str());
}

// Receives what the program hands to the desktop's default viewer.
class DesktopViewer : public QObject {
    Q_OBJECT
public:
    DesktopViewer() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~DesktopViewer() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST(MenuTest, TheProgramStartsOnTheMenuAloneWithTheDesignsLayout) {
    ProgramDriver::run([](GuiDriver& gui) {
        forms::Form* menu = gui.waitForForm("Vexorin List Menu");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Name(), "Menu");
        EXPECT_EQ(menu->window()->objectName(), "Menu");
        EXPECT_EQ(loadedNames(), (QStringList{"Menu"})); // nothing else is loaded at start
        EXPECT_EQ(menu->window()->size(), QSize(255, 168));
        EXPECT_EQ(menu->Left(), 2235);
        EXPECT_EQ(menu->Top(), 2265);
        // No control box: no system menu, no close, minimize or maximize box.
        const Qt::WindowFlags flags = menu->window()->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);

        struct Button {
            const char* name;
            const char* shown;
            QRect pixels;
        };
        const Button buttons[] = {
            {"Command1", "Parts Number", QRect(24, 8, 209, 25)},
            {"Command2", "Model & Application", QRect(24, 48, 209, 25)},
            {"Command3", "Bearing Information", QRect(24, 88, 209, 25)},
            {"Command4", "Return", QRect(24, 128, 209, 25)},
        };
        for (const Button& button : buttons) {
            auto* push = qobject_cast<QPushButton*>(gui.widget(*menu, button.name));
            ASSERT_NE(push, nullptr) << button.name;
            EXPECT_EQ(push->accessibleName(), button.shown) << button.name;
            EXPECT_EQ(push->geometry(), button.pixels) << button.name;
        }
        // A screen reader meets a window, and the focus is drawn before the first Tab.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(menu->window());
        EXPECT_EQ(window->role(), QAccessible::Window);
        EXPECT_EQ(window->text(QAccessible::Name), "Vexorin List Menu");
        EXPECT_TRUE(gui.waitFor([&] { return testsupport::focusShown(gui.widget(*menu, "Command1")); }));
        // Tab order of the design, starting at Parts Number.
        QWidget* focus = menu->window()->focusWidget();
        for (const Button& button : buttons) {
            EXPECT_EQ(focus ? focus->objectName() : QString(), button.name);
            gui.press(*menu, Qt::Key_Tab);
            focus = menu->window()->focusWidget();
        }
        // The menu has no key preview: Enter presses the focused button, here Parts Number again.
        gui.press(*menu, Qt::Key_Return);
        forms::Form* search = gui.waitForForm("Ptn1");
        ASSERT_NE(search, nullptr);
        EXPECT_FALSE(menu->Visible());
        gui.press(*search, Qt::Key_Escape);
        ASSERT_TRUE(gui.waitFor([&] { return menu->Visible(); }));
        gui.press(*menu, Qt::Key_Escape);
    });
}

// Docks and task bars link the windows to the launcher by the desktop file name (Wayland's app id)
// and by the window class (X11), which is the application's name.
TEST(MenuTest, TheWindowsBelongToTheDesktopEntryAndShowItsIconAtEverySize) {
    QFile entry(VEXORIN_DESKTOP_ENTRY);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << VEXORIN_DESKTOP_ENTRY;
    const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
    ProgramDriver::run([&](GuiDriver& gui) {
        forms::Form* menu = gui.waitForForm("Menu");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(QGuiApplication::desktopFileName(), VEXORIN_DESKTOP_ID);
        EXPECT_TRUE(lines.contains("StartupWMClass=" + QGuiApplication::applicationName())) << lines.join(u'|').toStdString();
        const QList<QSize> sizes = menu->window()->windowIcon().availableSizes();
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        gui.press(*menu, Qt::Key_Escape);
    });
}

struct EndCase {
    const char* name;
    std::function<void(GuiDriver&, forms::Form&)> act;
};

TEST(MenuTest, ReturnEscAndACloseRequestEndTheProgramClosingEveryForm) {
    const EndCase cases[] = {
        {"Return clicked", [](GuiDriver& gui, forms::Form& menu) { gui.click(menu, "Command4"); }},
        {"Return by Space",
         [](GuiDriver& gui, forms::Form& menu) {
             gui.widget(menu, "Command4")->setFocus();
             gui.press(menu, Qt::Key_Space);
         }},
        {"Return by Enter",
         [](GuiDriver& gui, forms::Form& menu) {
             gui.widget(menu, "Command4")->setFocus();
             gui.press(menu, Qt::Key_Return);
         }},
        {"Return by keypad Enter",
         [](GuiDriver& gui, forms::Form& menu) {
             gui.widget(menu, "Command4")->setFocus();
             gui.press(menu, Qt::Key_Enter, Qt::KeypadModifier);
         }},
        {"Esc", [](GuiDriver& gui, forms::Form& menu) { gui.press(menu, Qt::Key_Escape); }},
        {"close request", [](GuiDriver& gui, forms::Form& menu) { gui.closeWindow(menu); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool ended = false;
        ProgramDriver::run([&](GuiDriver& gui) {
            forms::Form* menu = gui.waitForForm("Menu");
            ASSERT_NE(menu, nullptr);
            forms::Forms::Default("Ptn1").Load(); // a form still loaded closes with the program
            c.act(gui, *menu);
            ended = gui.programEnded();
        });
        EXPECT_TRUE(ended);
    }
}

TEST(MenuTest, PartsNumberShowsPtn1AndHidesTheMenuWhichComesBackAsItWas) {
    ProgramDriver::run([](GuiDriver& gui) {
        forms::Form* menu = gui.waitForForm("Menu");
        ASSERT_NE(menu, nullptr);
        gui.click(*menu, "Command1");
        forms::Form* search = gui.waitForForm("Ptn1");
        ASSERT_NE(search, nullptr);
        EXPECT_FALSE(menu->Visible());
        EXPECT_TRUE(menu->IsLoaded());
        gui.type(*search, "Text1", "90");
        // The lookup's Return unloads it and shows the menu again, its focus drawn at once.
        gui.press(*search, Qt::Key_Escape);
        ASSERT_TRUE(gui.waitFor([&] { return menu->Visible(); }));
        EXPECT_TRUE(gui.waitFor([&] { return testsupport::focusShown(QApplication::focusWidget()); }));
        EXPECT_EQ(QApplication::focusWidget(), gui.widget(*menu, "Command1"));
        EXPECT_FALSE(search->IsLoaded());
        gui.click(*menu, "Command1"); // opens again, afresh: an empty parts-number box
        EXPECT_TRUE(search->Visible());
        EXPECT_EQ(search->control<forms::TextBox>("Text1").Text(), "");
        gui.press(*search, Qt::Key_Escape);
        gui.press(*menu, Qt::Key_Escape);
    });
}

TEST(MenuTest, ModelAndApplicationLoadsPtn2AnewOnEveryOpening) {
    ProgramDriver::run([](GuiDriver& gui) {
        forms::Form* menu = gui.waitForForm("Menu");
        ASSERT_NE(menu, nullptr);
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            gui.click(*menu, "Command2");
            forms::Form* carSelect = gui.waitForForm("Ptn2");
            ASSERT_NE(carSelect, nullptr);
            EXPECT_FALSE(menu->Visible());
            // Its load handler ran before it showed: "Front Suspension" is marked.
            EXPECT_TRUE(carSelect->control<forms::OptionButton>("Option1(0)").Value());
            carSelect->control<forms::OptionButton>("Option1(2)").setValue(true);
            gui.press(*carSelect, Qt::Key_Escape);
            ASSERT_TRUE(gui.waitFor([&] { return menu->Visible(); }));
            EXPECT_FALSE(carSelect->IsLoaded());
        }
        gui.press(*menu, Qt::Key_Escape);
    });
}

TEST(MenuTest, BearingInformationStartsTheViewerOnTheCatalogueEachTimeAndTheMenuStays) {
    testsupport::CatalogFolder folder;
    const fs::path started = writeStandInViewer(folder.driveC());
    std::ofstream(folder.dataDir() / "catalog.pdf") << "%PDF-1.4\n";
    ProgramDriver::run([&](GuiDriver& gui) {
        testsupport::MessageBoxRecorder messages;
        forms::Form* menu = gui.waitForForm("Menu");
        ASSERT_NE(menu, nullptr);
        gui.click(*menu, "Command3");
        gui.click(*menu, "Command3");
        EXPECT_TRUE(menu->Visible());
        EXPECT_EQ(loadedNames(), (QStringList{"Menu"}));
        EXPECT_TRUE(gui.waitFor([&] { return linesOf(started).size() == 2; }));
        EXPECT_TRUE(messages.texts().isEmpty());
        gui.press(*menu, Qt::Key_Escape);
    });
    // The document's path is mapped as well: "data" found as the folder "DATA".
    const QString document = QString::fromStdString((folder.dataDir() / "catalog.pdf").string());
    EXPECT_EQ(linesOf(started), (QStringList{document, document}));
}

TEST(MenuTest, WithoutTheViewerTheCatalogueOpensInTheDesktopsViewer) {
    testsupport::CatalogFolder folder;
    std::ofstream(folder.dataDir() / "catalog.pdf") << "%PDF-1.4\n";
    testsupport::ScopedEnvironment environment;
    useDesktopFolders(environment, folder.driveC(), true);
    DesktopViewer desktop;
    ProgramDriver::run([&](GuiDriver& gui) {
        testsupport::MessageBoxRecorder messages;
        forms::Form* menu = gui.waitForForm("Menu");
        ASSERT_NE(menu, nullptr);
        gui.click(*menu, "Command3");
        EXPECT_TRUE(menu->Visible());
        EXPECT_TRUE(messages.texts().isEmpty());
        gui.press(*menu, Qt::Key_Escape);
    });
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.front(),
              QUrl::fromLocalFile(QString::fromStdString((folder.dataDir() / "catalog.pdf").string())));
}

// Without a viewer the message names the document and says what is missing.
TEST(MenuTest, WhenNothingCanOpenTheCatalogueAMessageSaysWhatAndWhy) {
    const QStringList noViewer = {"catalog.pdf", "no PDF viewer was found", "A PDF viewer is needed"};
    struct Case {
        const char* name;
        bool document;
        // The desktop's launcher: Works stands for one that starts; None is no launcher on the search path.
        enum { Works, None } launcher;
        bool needsXdgMime; // the desktop is asked which application opens PDF documents
        QStringList said;
    } cases[] = {
        {"no document", false, Case::Works, false, {"catalog.pdf", "does not exist"}},
        {"no launcher", true, Case::None, false, noViewer},
        {"the desktop knows no PDF viewer", true, Case::Works, true, noViewer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsXdgMime && QStandardPaths::findExecutable("xdg-mime").isEmpty()) {
            std::printf("xdg-mime is not installed: \"%s\" not tried (scripts/test.sh installs it)\n", c.name);
            continue;
        }
        testsupport::CatalogFolder folder;
        if (c.document)
            std::ofstream(folder.dataDir() / "catalog.pdf") << "%PDF-1.4\n";
        testsupport::ScopedEnvironment environment;
        useDesktopFolders(environment, folder.driveC(), false);
        std::optional<DesktopViewer> desktop;
        if (c.launcher == Case::Works)
            desktop.emplace();
        else
            environment.set("PATH", folder.driveC().c_str());
        QStringList texts;
        ProgramDriver::run([&](GuiDriver& gui) {
            testsupport::MessageBoxRecorder messages;
            forms::Form* menu = gui.waitForForm("Menu");
            ASSERT_NE(menu, nullptr);
            gui.click(*menu, "Command3");
            ASSERT_TRUE(gui.waitFor([&] { return messages.texts().size() == 1; }));
            texts = messages.texts();
            EXPECT_EQ(messages.seen().front().icon, QMessageBox::Warning);
            EXPECT_TRUE(menu->Visible());
            gui.press(*menu, Qt::Key_Escape);
        });
        ASSERT_EQ(texts.size(), 1);
        for (const QString& words : c.said)
            EXPECT_TRUE(texts.front().contains(words)) << texts.front().toStdString();
        if (desktop)
            EXPECT_TRUE(desktop->opened.isEmpty());
    }
}

// A folder or document the user may not read is said as such, before any viewer starts on it.
TEST(MenuTest, ACatalogueThatCannotBeReadIsSaidAsSuch) {
    const struct Case {
        const char* name;
        bool folder; // the data folder is of mode 000, else the document is
    } cases[] = {{"data folder of mode 000", true}, {"document of mode 000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::CatalogFolder folder;
        const fs::path started = writeStandInViewer(folder.driveC());
        // The stand-in may note a start even as a user without rights.
        fs::permissions(started.parent_path(), fs::perms::all);
        const fs::path document = folder.dataDir() / "catalog.pdf";
        std::ofstream(document) << "%PDF-1.4\n";
        const fs::path denied = c.folder ? folder.dataDir() : document;
        const fs::perms before = fs::status(denied).permissions();
        QStringList texts;
        ProgramDriver::run([&](GuiDriver& gui) {
            testsupport::MessageBoxRecorder messages;
            forms::Form* menu = gui.waitForForm("Menu");
            ASSERT_NE(menu, nullptr);
            fs::permissions(denied, fs::perms::none);
            {
                testsupport::WithoutPrivileges user;
                if (!user.dropped()) {
                    std::printf("%s: not tried\n", user.why().c_str());
                } else {
                    gui.click(*menu, "Command3");
                    ASSERT_TRUE(gui.waitFor([&] { return messages.texts().size() == 1; }));
                }
            }
            fs::permissions(denied, before);
            texts = messages.texts();
            gui.press(*menu, Qt::Key_Escape);
        });
        if (texts.isEmpty())
            continue;
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts.front(), "The catalogue " + QString::fromStdString(document.string()) +
                                     " could not be opened: the file cannot be read (permission denied).");
        EXPECT_FALSE(fs::exists(started)) << "no viewer was started";
    }
}

} // namespace

#include "Menu_test.moc"
