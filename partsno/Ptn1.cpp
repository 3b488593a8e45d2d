#include "partsno/Ptn1.h"

#include "catalog/DBEngine.h"
#include "catalog/QueryText.h"
#include "catalog/base/CatalogError.h"
#include "catalog/paths/CatalogFiles.h"
#include "forms/CommandButton.h"
#include "forms/Forms.h"
#include "forms/KeyCodes.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/MsgBox.h"
#include "forms/StageReport.h"
#include "forms/TextBox.h"
#include "forms/TextFunctions.h"
#include "partsno/BrgInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace partsno {
namespace {

constexpr int NumberWidth = 20;

// The value behind a piece of the line: none before a value was first read,
// which makes the piece empty.
using PieceValue = std::optional<catalog::FieldValue>;

// Reads the value behind a piece of the current row into value: a parts or
// bearing number, or the other-make mark. An empty or Null value stays empty; a
// value whose field cannot be read keeps the previous row's, so its piece keeps
// that row's text.
void readPiece(forms::StageReport<catalog::CatalogError>& report, const catalog::Recordset& rows, const char* field,
               PieceValue& value) {
    bool read = false;
    const bool nonEmpty = report.test([&] {
        // A read that fails leaves the value as it was.
        value = rows.Fields(field);
        read = true;
        return !value->isEmpty();
    });
    // After a failed emptiness test the field is read again, as the non-empty branch does; its text is
    // taken, which fails for Null as that branch would.
    if (nonEmpty && !read)
        report.run([&] {
            catalog::FieldValue again = rows.Fields(field);
            (void)again.toText();
            value.emplace(std::move(again));
        });
}

// The UTF-8 text of a non-empty value: the stored text itself, or a number written into scratch.
std::string_view textOf(const catalog::FieldValue& value, std::string& scratch) {
    if (const std::string* text = value.storedText())
        return *text;
    scratch = value.toText();
    return scratch;
}

// The field of a parts or bearing number: the value trimmed in a field of 20 and the separating blank; 20
// blanks for an empty value, one blank before a value was first read.
forms::LineField numberField(const PieceValue& value, std::string& scratch) {
    if (!value)
        return {" "};
    return {value->isEmpty() ? std::string_view() : forms::trimBlanksUtf8(textOf(*value, scratch)), NumberWidth};
}

// The other-make field: the value as stored, one blank for an empty value.
forms::LineField otherMakeField(const PieceValue& value, std::string& scratch) {
    if (!value)
        return {};
    return {value->isEmpty() ? std::string_view(" ") : textOf(*value, scratch)};
}

} // namespace

void Ptn1::createControls() {
    setCaption("Parts No Search");
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);
    setDesignedPosition(2235, 2280);
    setClientSize(3930, 1080);

    // Created in tab order; Text1, the first that takes the focus, has it when the form opens.
    auto* label1 = addControl<forms::Label>("Label1", forms::TwipsRect{120, 180, 735, 255});
    label1->setCaption("Parts No");

    addControl<forms::TextBox>("Text1", forms::TwipsRect{960, 120, 2895, 375})->setAccessibleName(label1->Caption());

    auto* command2 = addControl<forms::CommandButton>("Command2", forms::TwipsRect{105, 570, 1050, 420});
    command2->setCaption("Search");
    command2->onClick = [this] { Search(); };

    auto* command1 = addControl<forms::CommandButton>("Command1", forms::TwipsRect{1185, 570, 1050, 405});
    command1->setCaption("Return");
    command1->setCancel(true);
    command1->onClick = [this] { Return(); };
}

void Ptn1::Form_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode == forms::KeyEnter)
        Search();
}

void Ptn1::InputCheck() {
    if (control<forms::TextBox>("Text1").Text().isEmpty())
        SearchAll = 1;
}

std::string Ptn1::searchStatement(const QString& typed, bool searchAll) {
    std::string statement = "SELECT * From PartsMaster";
    if (!searchAll)
        statement += " WHERE PartsNo Like " + catalog::quoteText(typed.toStdString() + "*");
    return statement;
}

// The search runs as a sequence of steps under a stage report: a failing step
// shows the stage's message, has no effect, and the search goes on with the
// next step.
void Ptn1::Search() {
    // The input check; Ptn1 accepts every input.
    InputError = 0;
    InputCheck();
    if (InputError != 0)
        return;

    // From here on a failure shows "DataBase not Open", and once the database
    // has opened cleanly "Table not Open".
    forms::StageReport<catalog::CatalogError> report(this);
    report.run([&] { setMousePointer(forms::Hourglass); });
    // On failure PartsDb keeps the database of an earlier search, or none.
    report.run([&] { PartsDb = catalog::DBEngine::Workspaces(0).OpenDatabase(catalog::partsDatabasePath()); });
    report.databaseOpened();
    std::string statement;
    report.run([&] { statement = searchStatement(control<forms::TextBox>("Text1").Text(), SearchAll == 1); });
    report.run([&] { setMousePointer(forms::Hourglass); });
    // On failure PartsRs keeps the rows of an earlier search, or none.
    report.run([&] { PartsRs = PartsDb.OpenRecordset(statement, 2); });
    // A record count that cannot be read counts as no rows.
    if (report.test([&] { return PartsRs.RecordCount() < 1; })) {
        notFound(report);
        return;
    }
    // BrgInfo stays hidden while it is filled.
    BrgInfo& brgInfo = forms::Forms::Default<BrgInfo>("BrgInfo");
    report.run([&] { brgInfo.Load(); });
    report.run([&] { PartsRs.MoveFirst(); });
    listRows(report, brgInfo);
    report.run([&] { brgInfo.Show(); });
    report.run([&] { setMousePointer(forms::DefaultPointer); });
    // Each closing is tried on its own.
    report.run([&] { PartsRs.Close(); });
    report.run([&] { PartsDb.Close(); });
    // The report is done with; BrgInfo is left the only visible form.
    setMousePointer(forms::DefaultPointer);
    Hide();
    SearchAll = 0;
}

void Ptn1::listRows(forms::StageReport<catalog::CatalogError>& report, BrgInfo& brgInfo) {
    // The values live across rows: one whose field cannot be read keeps the
    // previous row's.
    PieceValue partsNo;
    PieceValue bearingNo;
    PieceValue otherMk;
    std::string partsScratch;
    std::string bearingScratch;
    std::string otherScratch;
    forms::ListBox* list = nullptr;
    for (;;) {
        // A recordset that fails its end-of-rows test or its move would fail
        // them again for ever: the listing ends after that message.
        bool atEnd = false;
        if (!report.run([&] { atEnd = PartsRs.Eof(); }) || atEnd)
            break;
        readPiece(report, PartsRs, "PartsNo", partsNo);
        readPiece(report, PartsRs, "BearingNo", bearingNo);
        readPiece(report, PartsRs, "OtherMk", otherMk);
        report.run([&] {
            // Found once: BrgInfo stays hidden and loaded while it is filled.
            if (!list)
                list = &brgInfo.resultList();
            // Written from the values straight into the list.
            list->AddItem({numberField(partsNo, partsScratch), numberField(bearingNo, bearingScratch),
                           otherMakeField(otherMk, otherScratch)});
        });
        if (!report.run([&] { PartsRs.MoveNext(); }))
            break;
    }
}

void Ptn1::notFound(forms::StageReport<catalog::CatalogError>& report) {
    report.run([] { forms::MsgBox("Data not Found"); });
    setMousePointer(forms::DefaultPointer);
    SearchAll = 0;
}

void Ptn1::Return() {
    Unload();
    forms::Forms::Default("Menu").Show();
}

} // namespace partsno
