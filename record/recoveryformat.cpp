/*
 * Packs a document's path, title, position and record bytes into a recovery file and restores a
 * document from it. EncodeRecovery gives the base; entries from EncodeRecoveryJournalEntry follow
 * the record directly, each building on the moves left by the one before. DecodeRecovery splits
 * the bytes without parsing the record, which is left to the document's own reader in
 * SummarizeRecovery and RestoreRecovery. Both then replay the journal through ApplyJournal, the
 * first on a scratch document. Framing fields are big-endian, the fields inside a journal body
 * little-endian.
 */
#include "recoveryformat.h"

#include "bytes.h"
#include "clientdoc.h"

#include <istream>
#include <new>
#include <streambuf>

namespace {

// The record's bytes as a stream, without a copy.
class RecordBytes : public std::streambuf {
public:
    // The stream reads straight from the string's buffer, so the string must outlive it and stay
    // unchanged meanwhile.
    explicit RecordBytes(const std::string& bytes) {
        char* begin = const_cast<char*>(bytes.data()); // only ever read
        setg(begin, begin, begin + bytes.size());
    }
};

constexpr uint32_t MAGIC = 0x54515256; // "TQRV"
constexpr uint32_t VERSION_QDATASTREAM = 1;
constexpr uint32_t VERSION = 2;
constexpr uint32_t JOURNAL_FIXED = 12; // kept, position, count
constexpr uint32_t NULL_LENGTH = 0xFFFFFFFF;

void PutBe(std::string& out, uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

// 32-bit FNV-1a, wrapping modulo 2^32. The cast to unsigned char keeps bytes from 0x80 up from
// being sign-extended, which would change the hash where char is signed.
uint32_t Fnv1a(std::string_view bytes) {
    uint32_t h = 0x811C9DC5;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x01000193;
    }
    return h;
}

// Reads fixed-size fields from the bytes; a read beyond their end fails and stays failed.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool ok() const { return m_ok; }
    size_t left() const { return m_bytes.size() - m_at; }
    bool atEnd() const { return m_at == m_bytes.size(); }

    // Most significant byte first: 01 02 gives 0x0102. A failed read gives 0, which is also a
    // valid value, so callers have to ask ok().
    uint64_t be(int bytes) {
        uint64_t v = 0;
        if (!take(static_cast<size_t>(bytes)))
            return 0;
        // take() has already moved m_at past the field, so its first byte is at m_at - bytes.
        for (int i = 0; i < bytes; ++i)
            v = v << 8 | static_cast<unsigned char>(m_bytes[m_at - bytes + i]);
        return v;
    }
    uint32_t le32() { return take(4) ? Le32(m_bytes.data() + m_at - 4) : 0; }
    std::string_view bytes(uint64_t n) {
        if (n > left() || !take(static_cast<size_t>(n)))
            return {};
        return m_bytes.substr(m_at - n, n);
    }

private:
    bool take(size_t n) {
        if (!m_ok || n > left()) {
            m_ok = false;
            return false;
        }
        m_at += n;
        return true;
    }
    std::string_view m_bytes;
    size_t m_at = 0;
    bool m_ok = true;
};

// UTF-16 big-endian, as QDataStream writes a QString, to UTF-8. False on a lone surrogate.
bool Utf16BeToUtf8(std::string_view in, std::string& out) {
    if (in.size() % 2 != 0)
        return false;
    auto unit = [&in](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(in[i]) << 8 |
                                     static_cast<unsigned char>(in[i + 1]));
    };
    for (size_t i = 0; i < in.size(); i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= in.size())
                return false;
            const uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra step of i then passes over the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        // The first byte tells the length and each later one carries six bits: 0x20AC takes three
        // bytes, E2 82 AC.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | c >> 18));
            out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

// A QString of QDataStream (Qt 6): a byte count, NULL_LENGTH for a null string, then UTF-16.
bool ReadQString(Reader& in, std::string& out) {
    const auto n = static_cast<uint32_t>(in.be(4));
    // A null string has no bytes after its count; it is accepted and leaves out as it was.
    if (!in.ok() || n == NULL_LENGTH)
        return in.ok();
    // Each UTF-16 unit of two bytes becomes at least one byte of UTF-8, so a count above twice the
    // limit cannot fit and is refused before converting. A unit may also become three bytes, hence
    // the second check on the result.
    if (n > 2 * MAX_RECOVERY_TEXT_BYTES || n > in.left())
        return false;
    return Utf16BeToUtf8(in.bytes(n), out) && out.size() <= MAX_RECOVERY_TEXT_BYTES;
}

// Version 1 holds two QStrings, the position and a byte array with a 4-byte count, where
// NULL_LENGTH leaves the record empty. It has no journal, so bytes left over at the end make the
// file invalid.
std::optional<RecoveryContents> DecodeVersion1(Reader& in) {
    RecoveryContents contents;
    if (!ReadQString(in, contents.path) || !ReadQString(in, contents.title))
        return std::nullopt;
    contents.position = static_cast<int32_t>(in.be(4));
    const auto n = static_cast<uint32_t>(in.be(4));
    if (!in.ok())
        return std::nullopt;
    if (n != NULL_LENGTH) {
        if (n > in.left())
            return std::nullopt;
        contents.record = std::string(in.bytes(n));
    }
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    return contents;
}

bool ReadText(Reader& in, std::string& out) {
    const auto n = static_cast<uint32_t>(in.be(4));
    if (!in.ok() || n > MAX_RECOVERY_TEXT_BYTES || n > in.left())
        return false;
    out = std::string(in.bytes(n));
    return in.ok();
}

// The journal entries up to the first one cut short or broken.
void ReadJournal(Reader& in, RecoveryContents& contents) {
    // One to three bytes left over cannot hold a length and end the journal without marking it
    // damaged, like an entry cut short.
    while (in.left() >= 4) {
        const auto length = static_cast<uint32_t>(in.be(4));
        // The 4 is the hash after the body. The sum is taken in 64 bits, as a length near
        // 0xFFFFFFFF would wrap to a small number.
        if (uint64_t(length) + 4 > in.left())
            return; // cut short while it was appended
        const std::string_view body = in.bytes(length);
        const auto hash = static_cast<uint32_t>(in.be(4));
        // A body is 12 bytes and 8 for each cell, so two cells make a length of 28. Entries
        // already read stay in the journal when a later one fails.
        if (length < JOURNAL_FIXED || (length - JOURNAL_FIXED) % 8 != 0 || hash != Fnv1a(body)) {
            contents.damagedJournal = true;
            return;
        }
        Reader entry(body);
        RecoveryJournalEntry e;
        e.kept = entry.le32();
        e.position = static_cast<int32_t>(entry.le32());
        const uint32_t count = entry.le32();
        // The count must agree with the length before reserve uses it, which bounds the memory by
        // the bytes present. In 32 bits a count of 0x20000002 times 8 would wrap to 16 and pass
        // for two cells.
        if (uint64_t(count) * 8 != length - JOURNAL_FIXED) {
            contents.damagedJournal = true;
            return;
        }
        e.added.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            // Braces evaluate from left to right, so x is read before y; arguments in parentheses
            // would have no such order.
            const Cell c{static_cast<int32_t>(entry.le32()), static_cast<int32_t>(entry.le32())};
            if (!IsRecordCell(c)) {
                contents.damagedJournal = true;
                return;
            }
            e.added.push_back(c);
        }
        contents.journal.push_back(std::move(e));
    }
}

// Applies the journal to the moves; false at the first entry that keeps more than there are or
// would make the record longer than a move number can count (the moves stay as they were
// before that entry).
bool ApplyJournal(const std::vector<RecoveryJournalEntry>& journal, MoveArray& moves,
                  int32_t& position) {
    for (const RecoveryJournalEntry& e : journal) {
        if (e.kept > moves.size() || uint64_t(e.kept) + e.added.size() > 0x7FFFFFFF)
            return false;
        // With 10 moves, an entry that keeps 8 and adds 1 leaves 9, and the next entry's kept is
        // measured against those 9.
        moves.resize(e.kept);
        moves.insert(moves.end(), e.added.begin(), e.added.end());
        position = e.position;
    }
    return true;
}

} // namespace

// The fixed fields take 28 bytes: magic, version, two text lengths and position at 4 each, the
// record length at 8. No length is stored for the journal, so entries can be appended without
// rewriting what precedes them.
std::string EncodeRecovery(std::string_view path, std::string_view title, int32_t position,
                           std::string_view record) {
    std::string out;
    out.reserve(32 + path.size() + title.size() + record.size());
    PutBe(out, MAGIC, 4);
    PutBe(out, VERSION, 4);
    PutBe(out, path.size(), 4);
    out += path;
    PutBe(out, title.size(), 4);
    out += title;
    PutBe(out, static_cast<uint32_t>(position), 4);
    PutBe(out, record.size(), 8);
    out += record;
    return out;
}

// The result is the body's length, the body and the body's hash, 20 bytes and 8 for each cell: 36
// for two cells. The hash does not cover the length. With a count of 0 added is not touched, and
// the entry only shortens the record or moves the position.
std::string EncodeRecoveryJournalEntry(uint32_t kept, const Cell* added, size_t count,
                                       int32_t position) {
    std::string body;
    body.reserve(JOURNAL_FIXED + 8 * count);
    PutLe(body, kept);
    PutLe(body, static_cast<uint32_t>(position));
    PutLe(body, static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        PutLe(body, static_cast<uint32_t>(added[i].x));
        PutLe(body, static_cast<uint32_t>(added[i].y));
    }
    std::string out;
    out.reserve(body.size() + 8);
    PutBe(out, body.size(), 4);
    out += body;
    PutBe(out, Fnv1a(body), 4);
    return out;
}

std::optional<RecoveryContents> DecodeRecovery(std::string_view bytes) {
    if (bytes.size() > MAX_RECOVERY_FILE_BYTES)
        return std::nullopt;
    Reader in(bytes);
    const uint64_t magic = in.be(4);
    const uint64_t version = in.be(4);
    if (!in.ok() || magic != MAGIC)
        return std::nullopt;
    if (version == VERSION_QDATASTREAM)
        return DecodeVersion1(in);
    if (version != VERSION)
        return std::nullopt;
    RecoveryContents contents;
    if (!ReadText(in, contents.path) || !ReadText(in, contents.title))
        return std::nullopt;
    contents.position = static_cast<int32_t>(in.be(4));
    const uint64_t n = in.be(8);
    // The length is checked against the limit and the bytes present before the record is copied.
    if (!in.ok() || n > MAX_RECOVERY_RECORD_BYTES || n > in.left())
        return std::nullopt;
    contents.record = std::string(in.bytes(n));
    // A damaged journal does not fail the decoding: the record and the entries before the damage
    // are returned, with damagedJournal set.
    ReadJournal(in, contents);
    return contents;
}

RecoverySummary SummarizeRecovery(const RecoveryContents& contents) {
    RecoverySummary summary;
    // Read by the document's reader, as the restore reads it (the text form included), so that
    // the summary and the restore agree on what the record holds.
    // A record too large for the memory left is one that cannot be restored, not an abort.
    try {
        CClientDoc doc;
        RecordBytes bytes(contents.record);
        std::istream in(&bytes);
        const RecordReadResult result = doc.ReadRecordFrom(in);
        if (!result.ok())
            return summary;
        MoveArray moves = doc.moves();
        summary.readable = true;
        summary.cutRecord = result.cut();
        summary.recordClaimed = result.claimed;
        summary.position = contents.position;
        // ApplyJournal has to stand first: with damagedJournal on the left, || would skip the call
        // and the sound entries would be missing from moves and position.
        summary.damagedJournal =
            !ApplyJournal(contents.journal, moves, summary.position) || contents.damagedJournal;
        summary.moves = moves.size();
    } catch (const std::bad_alloc&) {
        // readable may already be set when the journal runs out of memory, so a fresh summary
        // replaces the half-filled one.
        return RecoverySummary{};
    }
    return summary;
}

bool RestoreRecovery(CClientDoc& doc, const RecoveryContents& contents) {
    RecordBytes bytes(contents.record);
    std::istream in(&bytes);
    if (!doc.ReadRecordFrom(in).ok()) {
        doc.OnNewDocument();
        return false;
    }
    ApplyRecovery(doc, contents);
    return true;
}

// The document must already hold the record that contents carries, since the journal's first entry
// counts its kept moves from there.
void ApplyRecovery(CClientDoc& doc, const RecoveryContents& contents) {
    int32_t position = contents.position;
    if (!contents.journal.empty()) {
        MoveArray moves = doc.moves();
        // The result is not needed: when an entry does not fit, moves and position stand as the
        // entries before it left them, and that state is restored.
        ApplyJournal(contents.journal, moves, position);
        doc.RestoreRecord(std::move(moves), position);
    } else {
        doc.GoToMove(position);
    }
    // The restored document gets no path, even when contents.path names one, and counts as
    // modified.
    doc.SetPathName(std::string());
    doc.SetTitle(contents.title.empty() ? std::string("Triq") : contents.title);
    doc.SetModifiedFlag(true);
}
