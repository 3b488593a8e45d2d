#include "carinfo/Information.h"

#include "carinfo/CarInfo.h"
#include "carinfo/ListedCar.h"
#include "carinfo/Module1.h"
#include "carinfo/SpecText.h"
#include "catalog/DBEngine.h"
#include "catalog/QueryText.h"
#include "catalog/base/CatalogError.h"
#include "catalog/paths/CatalogFiles.h"
#include "forms/Forms.h"
#include "forms/Label.h"
#include "forms/MsgBox.h"
#include "forms/Screen.h"
#include "forms/StageReport.h"
#include "forms/TextFunctions.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace carinfo {
namespace {

// One field of the current row, fetched once for its Null test and the reads
// after it, and turned into text once. When the fetch of the test failed, each
// read fetches again and so fails again, as a step of its own.
class RowField {
public:
    explicit RowField(const char* name) : m_name(name) {}
    bool notNull() {
        m_value = Module1::InfoRs.Fields(m_name);
        return !m_value->isNull();
    }
    const QString& text() {
        if (!m_text)
            m_text = QString::fromStdString((m_value ? *m_value : Module1::InfoRs.Fields(m_name)).toText());
        return *m_text;
    }

private:
    const char* m_name;
    std::optional<catalog::FieldValue> m_value;
    std::optional<QString> m_text;
};

// One run of the Information command on the active parts list page. Every
// action that can fail runs as a step of the stage report; a failed read
// leaves its text as the previous row left it.
class InformationRun {
public:
    InformationRun() : m_listPage(forms::Screen::ActiveForm()), m_report(m_listPage) {}
    void run();

private:
    forms::Form& listPage() const;
    // The car of the parts list page the command runs on.
    ListedCar& car() const;
    // "CarNo = <quoted car number> And Class = <class number>", read anew from the page's labels.
    std::string conditionText() const;
    // Creates and loads the page of that index (0 for page 1), hidden and without a caption.
    void newPage(int pageIndex);
    // "P<n> Maker:<maker box>  CarName:<model box>" on the page of that index.
    void writeCaption(int pageIndex);
    CarInfo& pageAt(int pageIndex) const;
    // The group header of the current row, in m_rowHeader.
    void readRowHeader();
    // The specification line of the current row.
    QString readSpecLine();
    // A header piece: the field trimmed, 25 blanks when Null.
    void readHeaderPiece(const char* field, QString& text);
    // A column: the field in a field of width characters, blanks when Null.
    void readColumn(const char* field, int width, QString& text);
    void readYear();
    void noDataEnd();

    forms::Form* m_listPage;
    forms::StageReport<catalog::CatalogError> m_report;
    std::vector<CarInfo*> m_pages; // page index to page; nullptr where creating the page failed
    int m_slot = 0;
    int m_pageIndex = 0;
    QString m_groupHeader;
    // The texts of the current row, kept from row to row: a failed read leaves the text of the row before.
    QString m_carCode, m_carName, m_type, m_rowHeader;
    bool m_carNameRead = false;
    // The pieces m_rowHeader was composed of.
    struct HeaderPieces {
        QString carCode, carName, type;
    };
    std::optional<HeaderPieces> m_rowHeaderPieces;
    QString m_year;
    std::array<QString, SpecColumns.size()> m_columns;
};

forms::Form& InformationRun::listPage() const {
    if (!m_listPage)
        throw forms::FormError("Information runs without an active parts list page");
    return *m_listPage;
}

ListedCar& InformationRun::car() const {
    auto* car = dynamic_cast<ListedCar*>(m_listPage);
    if (!car)
        throw forms::FormError("Information runs without an active parts list page");
    return *car;
}

std::string InformationRun::conditionText() const {
    return "CarNo = " + catalog::quoteText(car().carNumber().toStdString()) +
           " And Class = " + classNumberText(car().carClass()).toStdString();
}

CarInfo& InformationRun::pageAt(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(m_pages.size()) || !m_pages[pageIndex])
        throw forms::FormError("car information page " + std::to_string(pageIndex + 1) + " was not created");
    return *m_pages[pageIndex];
}

void InformationRun::newPage(int pageIndex) {
    // The first query's count only estimates the pages: rows of one car code
    // and type that do not come together open further groups, and every group
    // gets a page.
    if (static_cast<int>(m_pages.size()) <= pageIndex)
        m_pages.resize(pageIndex + 1, nullptr);
    m_report.run([&] {
        CarInfo& page = forms::Forms::New<CarInfo>();
        m_pages[pageIndex] = &page;
        page.Load();
    });
}

void InformationRun::writeCaption(int pageIndex) {
    m_report.run(
        [&] { pageAt(pageIndex).setCaption(pageCaption(pageIndex + 1, car().chosenMaker(), car().chosenModel())); });
}

void InformationRun::readHeaderPiece(const char* name, QString& text) {
    RowField field(name);
    if (m_report.test([&] { return field.notNull(); }))
        m_report.run([&] { text = forms::trimBlanks(field.text()); });
    else
        text = QString(25, u' ');
}

void InformationRun::readRowHeader() {
    readHeaderPiece("CarCode", m_carCode);
    // Ptn2 is hidden while the command runs, so its model box says the same for
    // every row: once read, its text serves them all. A read that failed is
    // tried again on the next row, as a step of its own.
    if (!m_carNameRead)
        m_carNameRead = m_report.run([&] { m_carName = forms::trimBlanks(car().chosenModel()); });
    readHeaderPiece("Type", m_type);
    // Rows of one group repeat their pieces: the header is composed anew only when one of them changes.
    if (!m_rowHeaderPieces || m_rowHeaderPieces->carCode != m_carCode || m_rowHeaderPieces->type != m_type ||
        m_rowHeaderPieces->carName != m_carName) {
        m_rowHeader = groupHeader(m_carCode, m_carName, m_type);
        m_rowHeaderPieces = HeaderPieces{m_carCode, m_carName, m_type};
    }
}

void InformationRun::readColumn(const char* name, int width, QString& text) {
    RowField field(name);
    if (m_report.test([&] { return field.notNull(); }))
        m_report.run([&] { text = forms::fixedField(field.text(), width); });
    else
        text = QString(width, u' ');
}

void InformationRun::readYear() {
    RowField year("Year");
    if (!m_report.test([&] { return year.notNull(); })) {
        m_year = QString(NullYearWidth, u' ');
        return;
    }
    // Asked the other way round, so that a failed test takes the 25-character column.
    const bool wide = m_report.test([&] { return !yearTakesTenCharacters(year.text()); });
    m_report.run([&] { m_year = yearColumn(year.text(), !wide); });
}

QString InformationRun::readSpecLine() {
    readYear();
    QString line = m_year;
    for (std::size_t i = 0; i < SpecColumns.size(); ++i) {
        readColumn(SpecColumns[i].field, SpecColumns[i].width, m_columns[i]);
        line += u' ';
        line += m_columns[i];
    }
    return line;
}

void InformationRun::noDataEnd() {
    forms::MsgBox(QStringLiteral("Data not Found"));
    m_report.run([&] { listPage().setMousePointer(forms::DefaultPointer); });
}

void InformationRun::run() {
    using catalog::DBEngine;

    std::string path;
    m_report.run([&] { path = catalog::makerDatabasePath(car().maker().toStdString()); });
    // A successful open enters the table stage. databaseOpened() asks besides
    // that no earlier step failed, which adds nothing here: the only earlier
    // step forms the path, and when it fails the path stays empty and the open
    // fails too.
    if (m_report.run([&] { Module1::InfoDb = DBEngine::Workspaces(0).OpenDatabase(path); })) {
        m_report.databaseOpened();
    } else {
        // An earlier command that ended at "Data not Found" left its database
        // and result open; querying them would show another database's rows
        // under "DataBase not Open". Without them the later steps fail as on a
        // closed database.
        Module1::InfoRs = catalog::Recordset();
        Module1::InfoDb = catalog::Database();
    }
    m_report.run([&] { listPage().setMousePointer(forms::Hourglass); });

    std::string query;
    m_report.run([&] { query = "SELECT DISTINCT CarCode,Type From CarSpecMaster WHERE " + conditionText(); });
    m_report.run([&] { Module1::InfoRs = Module1::InfoDb.OpenRecordset(query, 2); });
    long pairs = 0;
    if (m_report.test([&] {
            pairs = Module1::InfoRs.RecordCount();
            return pairs < 1;
        }))
        return noDataEnd();
    // Three groups to a page: the distinct pairs of car code and type, divided by 3 and rounded up.
    m_pages.reserve(static_cast<size_t>((pairs + 2) / 3));
    newPage(0);

    m_report.run([&] { query = "SELECT * From CarSpecMaster WHERE " + conditionText(); });
    m_report.run([&] { Module1::InfoRs = Module1::InfoDb.OpenRecordset(query, 2); });
    if (m_report.test([&] { return Module1::InfoRs.RecordCount() < 1; }))
        return noDataEnd();

    m_slot = 0;
    m_pageIndex = 0;
    m_groupHeader.clear();
    writeCaption(0);
    // Right after the open the current row is the first row.
    readRowHeader();
    m_groupHeader = m_rowHeader;
    m_report.run([&] { pageAt(0).setGroupHeader(0, m_groupHeader); });
    m_report.run([&] { Module1::InfoRs.MoveFirst(); });

    for (;;) {
        // A failing end-of-rows test or move would otherwise never end the loop.
        bool atEnd = true;
        if (!m_report.run([&] { atEnd = Module1::InfoRs.Eof(); }) || atEnd)
            break;
        readRowHeader();
        if (m_rowHeader != m_groupHeader) {
            if (++m_slot > 2) {
                m_slot = 0;
                ++m_pageIndex;
                newPage(m_pageIndex);
                writeCaption(m_pageIndex);
            }
            m_report.run([&] { pageAt(m_pageIndex).setGroupHeader(m_slot, m_rowHeader); });
            m_groupHeader = m_rowHeader;
        }
        QString line = readSpecLine();
        m_report.run([&] { pageAt(m_pageIndex).addLine(m_slot, std::move(line)); });
        if (!m_report.run([&] { Module1::InfoRs.MoveNext(); }))
            break;
    }

    Module1::CurrentInfoPage = 1;
    Module1::InfoPageCount = static_cast<std::int16_t>(m_pageIndex + 1);
    m_report.run(
        [&] { Module1::ReturnListPage = static_cast<std::int16_t>(forms::firstDigitValue(listPage().Caption())); });
    m_report.run([&] { listPage().setMousePointer(forms::DefaultPointer); });

    // Waits here until Return or the close box has ended the chain of pages.
    m_report.run([&] { pageAt(0).ShowModal(); });

    m_report.run([&] { Module1::InfoRs.Close(); });
    m_report.run([&] { Module1::InfoDb.Close(); });
}

} // namespace

void Information() {
    InformationRun().run();
}

} // namespace carinfo
