/*
 * Implements MdbFile on top of libmdb and the reader's own row walker. libmdb reads the catalogue
 * and each table's field definitions. Rows are read by JetRowWalker from pages that PageFile reads
 * directly from the file, over the pages the table's page map lists, or over every page if the map
 * cannot be read. writeValue then turns each field into a wire frame according to its libmdb type.
 * The constructor may open the file twice so that libmdb decodes Jet 3 names in the file's own
 * code page.
 */
#include "catalog/jetreader/MdbFile.h"

#include "catalog/jetreader/JetPageMap.h"
#include "catalog/jetreader/JetRowWalker.h"
#include "catalog/jetreader/JetText.h"
#include "catalog/jetreader/WireWriter.h"
#include "catalog/jetwire/JetWire.h"
#include "catalog/jetwire/LittleEndian.h"

// The 1.0.0 header opens extern "C" before it includes glib: glib first.
#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <vector>

namespace jetreader {

namespace wire = catalog::jetwire;

namespace {

// Deleter that lets a unique_ptr release a libmdb table definition.
struct TableDefFree {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TableDef = std::unique_ptr<MdbTableDef, TableDefFree>;

struct GFree {
    void operator()(void* p) const { g_free(p); }
};

MdbColumn* columnAt(MdbTableDef* table, unsigned i) {
    return static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
}

// Writes the column count, then each column's name, type byte and size. The catalogue's Table
// frames and the Columns frame share this layout.
void writeColumns(MdbTableDef* table, WireWriter& out) {
    out.u32(table->num_cols);
    for (unsigned i = 0; i < table->num_cols; ++i) {
        const MdbColumn* column = columnAt(table, i);
        out.str(column->name);
        out.byte(static_cast<std::uint8_t>(column->col_type));
        out.u32(static_cast<std::uint32_t>(column->col_size));
    }
}

} // namespace

class MdbFile::Impl {
public:
    explicit Impl(const std::string& path) : m_path(path) {
        open();
        // Names are decoded by libmdb, which assumes Windows-1252 for Jet 3
        // unless told otherwise: reopen telling it the file's own code page.
        if (IS_JET3(m_mdb) && codePage() != 1252 && !g_getenv("MDB_JET3_CHARSET")) {
            const std::string charset = "CP" + std::to_string(codePage());
            // Closes the first handle before opening the file again.
            m_mdb.reset();
            g_setenv("MDB_JET3_CHARSET", charset.c_str(), TRUE);
            open();
        }
        // Must come after the possible reopen, because it reads the version and code page from the
        // open handle.
        m_text = std::make_unique<JetText>(!IS_JET3(m_mdb), codePage());
        // Until setPageSize is called, PageFile counts pages of 4096 bytes.
        m_pages = std::make_unique<PageFile>(m_path);
    }

    // Treats a code page of 0 as 1252, as JetText does.
    unsigned codePage() const { return m_mdb->f->code_page == 0 ? 1252 : m_mdb->f->code_page; }

    void writeCatalogue(WireWriter& out) {
        out.byte(wire::FileInfo);
        out.u32(m_mdb->f->jet_version);
        out.u32(codePage());
        // If one table's fields cannot be read, the exception stops the catalogue after the frames
        // already written, and no End frame follows.
        for (MdbCatalogEntry* entry : userTables()) {
            TableDef table(mdb_read_table(entry));
            if (!table || !mdb_read_columns(table.get()))
                throw std::runtime_error(std::string("cannot read the fields of table ") + entry->object_name);
            out.byte(wire::Table);
            out.str(entry->object_name);
            writeColumns(table.get(), out);
        }
        out.byte(wire::End);
    }

    void writeRows(const std::string& name, WireWriter& out) {
        MdbCatalogEntry* found = nullptr;
        // The name comparison ignores ASCII case and the loop does not stop at a match, so when
        // two names differ only in case the last one is used.
        for (MdbCatalogEntry* entry : userTables())
            if (g_ascii_strcasecmp(entry->object_name, name.c_str()) == 0)
                found = entry;
        if (!found)
            throw std::runtime_error("the file has no table " + name);
        TableDef table(mdb_read_table(found));
        if (!table || !mdb_read_columns(table.get()))
            throw std::runtime_error("cannot read the fields of table " + name);
        out.byte(wire::Columns);
        writeColumns(table.get(), out);

        std::vector<JetRowWalker::Column> layout;
        for (unsigned i = 0; i < table->num_cols; ++i) {
            const MdbColumn* column = columnAt(table.get(), i);
            // The initializer follows the order of the Column fields: name, rowNumber, fixed,
            // fixedOffset, varNumber, size.
            layout.push_back({column->name, static_cast<unsigned>(column->col_num), column->is_fixed != 0,
                              static_cast<unsigned>(column->fixed_offset), column->var_col_num,
                              static_cast<unsigned>(column->col_size)});
        }
        PageFile& pages = *m_pages;
        // How far the walk has come through the table's pages, in their order, for the progress frames.
        std::vector<std::uint32_t> tablePages;
        // Counts the entries of tablePages that are at or below the highest page read so far. For
        // example, with tablePages {3, 7, 9}, a read of page 7 gives 2. std::max stops reads of
        // long values on earlier pages from moving it back. upper_bound needs the list to be
        // ascending.
        std::uint32_t reached = 0;
        JetRowWalker walker(
            !IS_JET3(m_mdb),
            [&](std::uint32_t page, unsigned char* into) {
                const auto at = std::upper_bound(tablePages.begin(), tablePages.end(), page) - tablePages.begin();
                reached = std::max(reached, static_cast<std::uint32_t>(at));
                return pages.read(page, into);
            },
            static_cast<std::uint32_t>(found->table_pg), std::move(layout));
        // Has to run before pageCount is used, because pageCount depends on the page size.
        pages.setPageSize(walker.pageSize());
        try {
            // Reads the page map without going through the walker's reader, so those reads do not
            // change the progress count.
            const auto read = [&pages](std::uint32_t page, unsigned char* into) { return pages.read(page, into); };
            const std::optional<std::vector<std::uint32_t>> listed =
                readPageMap(static_cast<const unsigned char*>(table->usage_map), static_cast<size_t>(table->map_sz),
                            walker.pageSize(), pages.pageCount(), read);
            // If readPageMap returns no list, every page from 1 up is searched.
            tablePages = listed ? *listed : allPages(pages.pageCount());
            const std::uint64_t count = walker.walk(tablePages, [&](const auto& fields) {
                    // Called for every row; WireWriter decides whether a Progress frame is
                    // actually written.
                    out.progress(reached, static_cast<std::uint32_t>(tablePages.size()));
                    out.byte(wire::Row);
                    // The walker was given the columns in this same order, so fields[i] belongs to
                    // column i.
                    for (unsigned i = 0; i < table->num_cols; ++i)
                        writeValue(columnAt(table.get(), i), fields[i], walker, out);
                });
            // Notes about passed-over pages are written only for a listed map; a search of every
            // page writes one general note instead.
            if (listed)
                writeNotes(walker.passedOver(), out);
            else
                note("its page map is of a kind this reader does not know: every page of the file was searched for "
                     "its rows",
                     out);
            out.byte(wire::End);
            out.u64(count);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("table " + name + ": " + error.what());
        }
    }

private:
    struct MdbClose {
        void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
    };

    // Pages read straight from the file, so that any page can be reached at any time.
    class PageFile {
    public:
        explicit PageFile(const std::string& path) : m_file(std::fopen(path.c_str(), "rb")) {
            if (!m_file)
                throw std::runtime_error("the file cannot be opened for reading");
            std::fseek(m_file.get(), 0, SEEK_END);
            // The size is taken once, when the file is opened; if ftell fails it counts as 0.
            m_size = static_cast<std::uint64_t>(std::max(0L, std::ftell(m_file.get())));
        }
        void setPageSize(size_t size) { m_pageSize = size; }
        // Counts whole pages only: a 10000-byte file with 4096-byte pages has 2.
        std::uint32_t pageCount() const { return static_cast<std::uint32_t>(m_size / m_pageSize); }
        bool read(std::uint32_t page, unsigned char* into) {
            if (page >= pageCount())
                return false;
            const auto at = static_cast<std::uint64_t>(page) * m_pageSize;
            // Sequential reads skip the seek.
            if (at != m_position && std::fseek(m_file.get(), static_cast<long>(at), SEEK_SET) != 0)
                return false;
            const bool whole = std::fread(into, 1, m_pageSize, m_file.get()) == m_pageSize;
            // After a short read the file position is unknown, so the next read always seeks.
            m_position = whole ? at + m_pageSize : ~std::uint64_t{0};
            return whole;
        }

    private:
        struct Close {
            void operator()(std::FILE* file) const { std::fclose(file); }
        };
        std::unique_ptr<std::FILE, Close> m_file;
        std::uint64_t m_size = 0;
        std::uint64_t m_position = 0;
        size_t m_pageSize = 4096;
    };

    void open() {
        m_mdb.reset(mdb_open(m_path.c_str(), MDB_NOFLAGS));
        if (!m_mdb)
            throw std::runtime_error("libmdb cannot open the file");
    }

    std::vector<MdbCatalogEntry*> userTables() {
        if (!mdb_read_catalog(m_mdb.get(), MDB_TABLE))
            throw std::runtime_error("cannot read the file's catalogue of tables");
        std::vector<MdbCatalogEntry*> tables;
        for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
                tables.push_back(entry);
        }
        return tables;
    }

    static std::vector<std::uint32_t> allPages(std::uint32_t pageCount) {
        std::vector<std::uint32_t> pages;
        // Page 0 is never included.
        for (std::uint32_t page = 1; page < pageCount; ++page)
            pages.push_back(page);
        return pages;
    }

    static void note(const std::string& text, WireWriter& out) {
        out.byte(wire::Note);
        out.str(text);
    }

    // One note for each page the map lists that holds none of the table's rows
    // (a stale entry, or damage), as many as the stream allows.
    static void writeNotes(const std::vector<std::uint32_t>& passedOver, WireWriter& out) {
        // At most MaxNotes − 1 page notes, leaving room for one summary note. For example, if
        // MaxNotes were 4, seven pages would give three page notes and one "4 more" note.
        const size_t each = std::min<size_t>(passedOver.size(), wire::MaxNotes - 1);
        for (size_t i = 0; i < each; ++i)
            note("page " + std::to_string(passedOver[i]) + ", which its page map lists, holds none of its rows", out);
        if (passedOver.size() > each)
            note(std::to_string(passedOver.size() - each) + " more pages that its page map lists hold none of its rows",
                 out);
    }

    [[noreturn]] void damaged(const MdbColumn* column) const {
        throw std::runtime_error(std::string("a value of field ") + column->name + " is damaged");
    }

    void writeValue(const MdbColumn* column, const JetRowWalker::Field& field, JetRowWalker& walker, WireWriter& out) {
        const int type = column->col_type;
        // Handled before the null test, because for a yes/no field the null bit is the value.
        if (type == MDB_BOOL) {
            // A yes/no field lives in the null mask: set is yes.
            out.byte(wire::Integer);
            out.u64(field.null ? 0 : 1);
            return;
        }
        if (field.null) {
            out.byte(wire::Null);
            return;
        }
        const unsigned char* p = field.data;
        const size_t size = field.size;
        // Throws, naming the field, before a fixed-width read could go past the field's data.
        const auto need = [&](size_t bytes) {
            if (size < bytes)
                damaged(column);
        };
        switch (type) {
        case MDB_BYTE:
            need(1);
            out.byte(wire::Integer);
            out.u64(p[0]);
            return;
        case MDB_INT:
            need(2);
            out.byte(wire::Integer);
            // Sign-extends, so stored FFFF is written as −1.
            out.u64(static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int16_t>(le16(p)))));
            return;
        case MDB_LONGINT:
        case MDB_COMPLEX:
            need(4);
            out.byte(wire::Integer);
            out.u64(static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(le32(p)))));
            return;
        case MDB_MONEY:
            need(8);
            out.byte(wire::Real);
            // Money is a count of ten-thousandths, so a stored 25000 is written as 2.5.
            out.f64(static_cast<double>(le64(p)) / 10000.0);
            return;
        case MDB_FLOAT: {
            need(4);
            // Reinterprets the stored IEEE bits rather than converting a number.
            const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(le32(p)));
            out.byte(wire::Real);
            out.f64(value);
            return;
        }
        case MDB_DOUBLE: {
            need(8);
            const auto value = std::bit_cast<double>(static_cast<std::uint64_t>(le64(p)));
            out.byte(wire::Real);
            out.f64(value);
            return;
        }
        case MDB_DATETIME: {
            need(8);
            // The date is a day count stored as a double. libmdb splits it into calendar fields,
            // and it is sent as text in the form YYYY-MM-DD HH:MM:SS.
            const auto days = std::bit_cast<double>(static_cast<std::uint64_t>(le64(p)));
            std::tm time{};
            mdb_date_to_tm(days, &time);
            char text[64];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.tm_year + 1900, time.tm_mon + 1,
                          time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
            out.byte(wire::Text);
            out.str(text);
            return;
        }
        case MDB_TEXT:
            out.byte(wire::Text);
            out.str(m_text->decode(p, size));
            return;
        case MDB_MEMO: {
            // The row holds only a reference, so the walker collects the whole value, which may
            // mean reading further pages. Memo text is then decoded; OLE bytes are sent as they
            // are.
            const std::string raw = walker.longValue(field, column->name);
            out.byte(wire::Text);
            out.str(m_text->decode(reinterpret_cast<const unsigned char*>(raw.data()), raw.size()));
            return;
        }
        case MDB_OLE: {
            const std::string raw = walker.longValue(field, column->name);
            out.byte(wire::Bytes);
            out.str(raw);
            return;
        }
        case MDB_REPID: {
            need(16);
            // The string is freed with g_free; if there is no string, empty text is written.
            std::unique_ptr<char, GFree> text(mdb_uuid_to_string(p, 0));
            out.byte(wire::Text);
            out.str(text ? text.get() : "");
            return;
        }
        case MDB_NUMERIC: {
            need(17);
            // libmdb formats a numeric value only from its page buffer, which the walker leaves unused.
            std::memcpy(m_mdb->pg_buf, p, 17);
            std::unique_ptr<char, GFree> text(
                mdb_numeric_to_string(m_mdb.get(), 0, column->col_scale, column->col_prec));
            out.byte(wire::Text);
            out.str(text ? text.get() : "");
            return;
        }
        default:
            // Any other type is sent as its raw bytes.
            out.byte(wire::Bytes);
            out.bytes(p, size);
            return;
        }
    }

    std::string m_path;
    std::unique_ptr<MdbHandle, MdbClose> m_mdb;
    std::unique_ptr<JetText> m_text;
    std::unique_ptr<PageFile> m_pages;
};

// All opening happens here, through Impl's constructor.
MdbFile::MdbFile(const std::string& path) : m_impl(std::make_unique<Impl>(path)) {}
MdbFile::~MdbFile() = default;
MdbFile::MdbFile(MdbFile&&) noexcept = default;
MdbFile& MdbFile::operator=(MdbFile&&) noexcept = default;

void MdbFile::writeCatalogue(WireWriter& out) {
    m_impl->writeCatalogue(out);
}

void MdbFile::writeRows(const std::string& table, WireWriter& out) {
    m_impl->writeRows(table, out);
}

} // namespace jetreader
