#include "carlookup/PartsSearch.h"

#include "carlookup/PartLine.h"
#include "carlookup/PartsList.h"
#include "carlookup/Ptn2.h"
#include "catalog/DBEngine.h"
#include "catalog/QueryText.h"
#include "catalog/paths/CatalogFiles.h"
#include "forms/ComboBox.h"
#include "forms/Forms.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/MsgBox.h"
#include "forms/TextFunctions.h"

namespace carlookup {
namespace {

// The class of the current row as a number: a stored number as it is, a text
// by the number at its start. Throws catalog::CatalogError for a Null class.
double classOf(const catalog::Recordset& rows) {
    const catalog::FieldValue value = rows.Fields("Class");
    // A stored whole number, the usual class, needs no text in between.
    if (const std::optional<std::int64_t> whole = value.integerValue())
        return static_cast<double>(*whole);
    return forms::valueOfText(QString::fromStdString(value.toText()));
}

// The class of the current row in decimal, as the caption and Label3 write it: a stored whole number by its
// own digits, so that one too large for a double is not rounded; any other by the number it stands for.
QString classDigits(const catalog::Recordset& rows) {
    if (const auto whole = rows.Fields("Class").integerValue())
        return QString::number(*whole);
    return forms::decimalText(classOf(rows));
}

} // namespace

PartsSearch::PartsSearch(Ptn2& form) : m_form(form), m_report(&form) {}

QString PartsSearch::applicationName(const QString& code) {
    if (code == u"1")
        return QStringLiteral("FrontSuspention");
    if (code == u"2")
        return QStringLiteral("RearSuspention");
    if (code == u"3")
        return QStringLiteral("TimingBeltensioner");
    if (code == u"4")
        return QStringLiteral("ClutchReleaseBearing");
    return {};
}

QString PartsSearch::headingText(const QString& maker, const QString& model, const QString& applicationCode) {
    return QStringLiteral("  Maker:[") + forms::trimBlanks(maker) + QStringLiteral("] CarName:[") +
           forms::trimBlanks(model) + QStringLiteral("] Aplication:[") +
           forms::trimBlanks(applicationName(applicationCode)) + u']';
}

std::string PartsSearch::classQuery(const QString& carNo) {
    return std::string("SELECT DISTINCT Class From PartsStructure") + " WHERE " +
           "CarNo = " + catalog::quoteText(carNo.toStdString());
}

std::string PartsSearch::detailQuery(const QString& carNo, const QString& applicationCode) {
    return std::string("SELECT * From PartsStructure") + " WHERE " +
           "CarNo =" + catalog::quoteText(carNo.toStdString()) +
           "And Application = " + catalog::quoteText(applicationCode.toStdString());
}

void PartsSearch::run() {
    m_form.InputError = 0;
    m_form.InputCheck();
    if (m_form.InputError != 0)
        return;

    // From here on a failure shows "DataBase not Open", and once the maker
    // database has opened cleanly "Table not Open".
    auto& models = m_form.control<forms::ComboBox>("Combo2");
    m_heading = headingText(m_form.makerText(), models.Text(), m_form.ApplicationCode);
    // On failure MakerDb keeps the database of an earlier operation, or none.
    if (m_report.run([&] {
            m_form.MakerDb = catalog::DBEngine::Workspaces(0).OpenDatabase(
                catalog::makerDatabasePath(m_form.SelectedMaker.toStdString()));
        }))
        m_report.databaseOpened();
    m_report.run([&] {
        const int index = models.ListIndex();
        if (index < 0 || index >= m_form.CarNoList.size())
            throw forms::FormError("no car number for model " + std::to_string(index));
        m_carNo = m_form.CarNoList[index];
    });
    const std::string classes = classQuery(m_carNo);
    m_form.setMousePointer(forms::Hourglass);
    // On failure MakerRs keeps the rows of an earlier operation, or none.
    m_report.run([&] { m_form.MakerRs = m_form.MakerDb.OpenRecordset(classes, 2); });
    long classCount = 0;
    if (m_report.test([&] {
            classCount = m_form.MakerRs.RecordCount();
            return classCount < 1;
        })) {
        dataNotFound();
        return;
    }

    // One page per class row.
    m_report.run([&] { m_form.MakerRs.MoveFirst(); });
    m_pages.assign(static_cast<size_t>(classCount) + 1, Page{});
    int k = 1;
    for (;;) {
        // A recordset that fails its end-of-rows test or its move would fail
        // them again for ever: the loop ends after that message.
        bool atEnd = false;
        if (!m_report.run([&] { atEnd = m_form.MakerRs.Eof(); }) || atEnd)
            break;
        makePage(k, classCount);
        ++k;
        if (!m_report.run([&] { m_form.MakerRs.MoveNext(); }))
            break;
    }
    m_pageCount = k - 1;

    // The lines of the application; the class rows are dropped without Close.
    const std::string details = detailQuery(m_carNo, m_form.ApplicationCode);
    m_report.run([&] { m_form.MakerRs = m_form.MakerDb.OpenRecordset(details, 2); });
    if (m_report.test([&] { return m_form.MakerRs.RecordCount() < 1; })) {
        dataNotFound();
        return;
    }
    m_report.run([&] { m_form.MakerRs.MoveFirst(); });
    placeLines();
    showPages();

    m_form.setMousePointer(forms::DefaultPointer);
    m_report.run([&] { m_form.MakerRs.Close(); });
    m_report.run([&] { m_form.MakerDb.Close(); });
    m_form.Hide();
}

// Page k for the current class row: made, loaded, captioned and labelled, each
// a step of its own.
void PartsSearch::makePage(int k, long pageCount) {
    m_report.run([&] {
        Page& slot = place(k);
        slot.form = &forms::Forms::New<PartsList>();
    });
    m_report.run([&] {
        PartsList& form = pageForm(k);
        form.Load();
        place(k).list = &form.control<forms::ListBox>("List1");
    });
    m_report.run([&] { pageForm(k).setCaption(m_heading); });
    m_report.run([&] {
        const double classNumber = classOf(m_form.MakerRs);
        PartsList& form = pageForm(k);
        form.setCaption(classDigits(m_form.MakerRs) + u'/' + QString::number(pageCount) + form.Caption());
        place(k).classNumber = classNumber;
    });
    m_report.run([&] { pageForm(k).setCarNumber(m_carNo); });
    m_report.run([&] {
        const QString digits = classDigits(m_form.MakerRs);
        pageForm(k).setCarClass(digits.startsWith(u'-') ? digits : u' ' + digits);
    });
    m_report.run([&] { pageForm(k).setMaker(m_form.SelectedMaker); });
}

// Each line of the application goes to the end of the list of the page made
// for its class, whatever place that page has in the table.
void PartsSearch::placeLines() {
    catalog::Recordset& rows = m_form.MakerRs;
    const auto field = [&](const char* name) { return m_report.value([&] { return rows.Fields(name); }); };
    // A field tested for emptiness before it is read: when the test fails, the non-empty branch reads it
    // again, and that read fails too.
    const auto testedField = [&](const char* name) {
        auto value = field(name);
        return value ? value : field(name);
    };
    for (;;) {
        bool atEnd = false;
        if (!m_report.run([&] { atEnd = rows.Eof(); }) || atEnd)
            break;
        PartRow row;
        row.DispLevel = field("DispLevel");
        row.PartsName = testedField("PartsName");
        row.RL = testedField("RL");
        row.PartsNo = testedField("PartsNo");
        row.BearingNo = testedField("BearingNo");
        row.OtherMk = testedField("OtherMk");
        const QStringList items = partLineItems(row);
        const std::optional<double> classNumber = m_report.value([&] { return classOf(rows); });
        for (const QString& item : items)
            m_report.run([&] { pageOfClass(classNumber).list->AddItem(item); });
        if (!m_report.run([&] { rows.MoveNext(); }))
            break;
    }
}

// Cascades the pages from the last to the first, so that page 1 is shown last,
// furthest right and down, in front of the others.
void PartsSearch::showPages() {
    for (int i = m_pageCount; i >= 1; --i) {
        const int behind = m_pageCount - i;
        m_report.run([&] {
            PartsList& form = pageForm(i);
            form.setLeft(10 + 150 * behind);
            form.setTop(700 + 330 * (behind + 1));
        });
        m_report.run([&] { pageForm(i).Show(); });
    }
}

PartsSearch::Page& PartsSearch::place(int k) {
    if (k < 1 || k >= static_cast<int>(m_pages.size()))
        throw forms::FormError("the page table has no place " + std::to_string(k));
    return m_pages[static_cast<size_t>(k)];
}

PartsList& PartsSearch::pageForm(int k) {
    Page& slot = place(k);
    if (!slot.form)
        throw forms::FormError("no parts list page was made for place " + std::to_string(k));
    return *slot.form;
}

PartsSearch::Page& PartsSearch::pageOfClass(const std::optional<double>& classNumber) {
    if (!classNumber)
        throw forms::FormError("the class of the line could not be read");
    for (Page& slot : m_pages)
        if (slot.list && slot.classNumber == classNumber)
            return slot;
    throw forms::FormError("no parts list page for class " + forms::decimalText(*classNumber).toStdString());
}

void PartsSearch::dataNotFound() {
    forms::MsgBox("Data not Found");
    m_form.setMousePointer(forms::DefaultPointer);
}

} // namespace carlookup
