// A rollback journal read as SQLite plays it back: a header of each segment (the page count
// the file had before the change, the sector and page sizes), then records of a page number,
// the page as it was and a checksum; playing stops at the first record whose checksum fails.
#include "platform/db/hot_journal.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <optional>

namespace {

constexpr int kJournalHeaderSize = 28;
constexpr int kFileHeaderSize = 100;

quint32 BigEndian(const QByteArray& bytes, int at) {
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint32 PageSizeOf(const QByteArray& fileHeader) {
    const quint32 size = (BigEndian(fileHeader, 16) >> 16) & 0xffff;
    return size == 1 ? 65536 : size;
}

bool PowerOfTwoWithin(quint32 value, quint32 low, quint32 high) {
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

struct JournalHeader {
    quint32 records = 0;
    quint32 nonce = 0;
    quint32 pagesBefore = 0;
    quint32 sectorSize = 0;
    quint32 pageSize = 0;
};

std::optional<JournalHeader> ReadJournalHeader(QFile& journal, qint64 at) {
    static const QByteArray kMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    if (!journal.seek(at))
        return std::nullopt;
    const QByteArray bytes = journal.read(kJournalHeaderSize);
    if (bytes.size() != kJournalHeaderSize || !bytes.startsWith(kMagic))
        return std::nullopt;
    return JournalHeader{BigEndian(bytes, 8), BigEndian(bytes, 12), BigEndian(bytes, 16),
                         BigEndian(bytes, 20), BigEndian(bytes, 24)};
}

// SQLite's checksum of a journal record: the nonce plus every 200th byte from the end.
quint32 RecordChecksum(const QByteArray& page, quint32 nonce) {
    quint32 sum = nonce;
    for (qsizetype i = page.size() - 200; i > 0; i -= 200)
        sum += static_cast<unsigned char>(page[i]);
    return sum;
}

// The first page as the journal saved it, among the records SQLite would play back; empty
// when it saved none.
QByteArray SavedFirstPage(QFile& journal, const JournalHeader& first) {
    const qint64 recordSize = 8 + static_cast<qint64>(first.pageSize);
    qint64 headerAt = 0;
    while (const std::optional<JournalHeader> header = ReadJournalHeader(journal, headerAt)) {
        qint64 at = headerAt + first.sectorSize;
        // All ones: written without syncs, the records run to the end of the journal.
        const qint64 records =
            header->records == 0xffffffff ? (journal.size() - at) / recordSize : header->records;
        for (qint64 record = 0; record < records; ++record, at += recordSize) {
            if (!journal.seek(at))
                return QByteArray();
            const QByteArray bytes = journal.read(recordSize);
            if (bytes.size() != recordSize)
                return QByteArray();
            const quint32 page = BigEndian(bytes, 0);
            const QByteArray saved = bytes.mid(4, first.pageSize);
            if (page == 0 ||
                BigEndian(bytes, 4 + first.pageSize) != RecordChecksum(saved, header->nonce))
                return QByteArray();
            if (page == 1)
                return saved;
        }
        // The next segment starts at the next sector boundary.
        headerAt = (at + first.sectorSize - 1) / first.sectorSize * first.sectorSize;
    }
    return QByteArray();
}

// The saved first page is the file's before the change: a database of the journal's page size
// and the same kind as the file, and either the file's first page still (its change counter
// not moved on) or the one the change wrote over (the counter one higher, as SQLite writes it
// with every first page; a change of the page size writes the new size there too).
bool FirstPageIsTheFiles(const QByteArray& saved, const QByteArray& filePage,
                         const JournalHeader& header) {
    const QByteArray fileHeader = filePage.left(kFileHeaderSize);
    if (!saved.startsWith(QByteArray("SQLite format 3\0", 16)) ||
        PageSizeOf(saved) != header.pageSize ||
        BigEndian(saved, 68) != BigEndian(fileHeader, 68)) // the application id
        return false;
    const quint32 savedCounter = BigEndian(saved, 24);
    // The page count of a header holds while its counter matches bytes 92 to 95.
    if (BigEndian(saved, 92) == savedCounter && BigEndian(saved, 28) != header.pagesBefore)
        return false;
    const quint32 fileCounter = BigEndian(fileHeader, 24);
    return fileCounter == savedCounter ? saved == filePage : fileCounter == savedCounter + 1;
}

} // namespace

bool JournalBelongsTo(const QString& path, const QString& journalPath) {
    QFile file(path);
    QFile journal(journalPath);
    if (!file.open(QIODevice::ReadOnly) || !journal.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fileHeader = file.read(kFileHeaderSize);
    const std::optional<JournalHeader> header = ReadJournalHeader(journal, 0);
    // The journal's page size is the file's before the change, which may have changed it: the
    // pages are played back in the journal's size, as SQLite does.
    if (fileHeader.size() != kFileHeaderSize || !header ||
        !PowerOfTwoWithin(header->pageSize, 512, 65536) ||
        !PowerOfTwoWithin(header->sectorSize, 32, 65536))
        return false;
    const QByteArray saved = SavedFirstPage(journal, *header);
    if (!saved.isEmpty()) {
        file.seek(0);
        return FirstPageIsTheFiles(saved, file.read(header->pageSize), *header);
    }
    // Without its first page saved the change never grew the file (a new page changes the
    // page count on the first page): the file is as long as before it.
    return file.size() / header->pageSize == header->pagesBefore;
}
