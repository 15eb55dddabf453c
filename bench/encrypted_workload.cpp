// The page-IO-bound preset workload (workload/PresetWorkload.h) on an encrypted
// file, on a plain file and on SQLCipher with its default settings.
//
// Prints, last:
//   encrypted_vs_floor:     encrypted time / (plain time + codec bytes / OpenSSL AES-256-OFB rate)
//   encrypted_vs_plain:     encrypted time / plain time
//   encrypted_vs_sqlcipher: encrypted time / SQLCipher time
// Each time is the best of the repetitions, opening the files included.

#include "bench/workload/OfbThroughput.h"
#include "common/storage/PageCodec.h"

// After the codec's header, which declares the sqlite3_key it calls.
#include "bench/workload/PresetWorkload.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Each plain and encrypted measurement runs this many times and the best is kept; the same count
// is passed to the SQLCipher helper.
constexpr int kRepetitions = 5;

// Holds the best read and insert seconds, with -1 meaning nothing measured yet, so the first
// keepBest takes its values as they are. Read and insert keep their best values independently, so
// a total can join two different repetitions: keepBest(0.5, 0.2) then keepBest(0.4, 0.3) gives
// read 0.4 and insert 0.2.
struct Times {
    double read = -1;
    double insert = -1;
    double total() const { return read + insert; }
    void keepBest(double r, double i)
    {
        read = read < 0 ? r : std::min(read, r);
        insert = insert < 0 ? i : std::min(insert, i);
    }
};

// Returns 0 when stat fails, so the printed size reads 0.0 instead of ending the run.
long long fileSize(const std::string &path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

// Runs the helper program with the folder, the repetition count and the key as arguments, then
// reads its "name: value" output lines; names it does not know are skipped.
bool runSqlCipher(const QString &dir, Times *times, long long *checksum)
{
#ifdef SQLCIPHER_WORKLOAD
    QProcess helper;
    helper.start(QStringLiteral(SQLCIPHER_WORKLOAD),
        {dir, QString::number(kRepetitions), QString::fromLatin1(PageCodec::presetKey)});
    // waitForFinished(-1) has no timeout. A failed start, a crash or a nonzero exit code each
    // count as failure, and the helper's stderr is passed on.
    if (!helper.waitForFinished(-1) || helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0) {
        std::fprintf(stderr, "sqlcipher_workload failed: %s\n", helper.readAllStandardError().constData());
        return false;
    }
    const QStringList lines = QString::fromUtf8(helper.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // section with start 1 and no end keeps everything after the first ": ", so a value may
        // itself contain that separator.
        const QString name = line.section(QStringLiteral(": "), 0, 0);
        const QString value = line.section(QStringLiteral(": "), 1);
        if (name == QLatin1String("read_seconds"))
            times->read = value.toDouble();
        else if (name == QLatin1String("insert_seconds"))
            times->insert = value.toDouble();
        else if (name == QLatin1String("checksum"))
            *checksum = value.toLongLong();
        else if (name == QLatin1String("file_bytes"))
            std::printf("sqlcipher_file_MB: %.1f\n", value.toDouble() / 1e6);
    }
    // Both times start at -1, so a helper that prints no time, or a zero time, fails here.
    return times->read > 0 && times->insert > 0;
#else
    // Without the helper, main still prints its own figures but ends with exit code 1.
    Q_UNUSED(dir);
    Q_UNUSED(times);
    Q_UNUSED(checksum);
    std::fprintf(stderr, "built without SQLCipher\n");
    return false;
#endif
}

} // namespace

int main()
{
    // The codec must be registered before any encrypted file is built or opened.
    if (!PageCodec::registerPageCodec())
        return 1;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const std::string base = dir.path().toStdString();

    // The plain target uses the stock unix VFS, while the encrypted one keeps its default VFS and
    // sets the key.
    PresetWorkload::Target plain;
    plain.vfs = "unix"; // the stock VFS, without the shim
    PresetWorkload::Target encrypted;
    encrypted.key = PageCodec::presetKey;

    const std::string plainBig = base + "/plain_big.db";
    const std::string encryptedBig = base + "/encrypted_big.preset";
    // Both targets reuse this single insert path in every repetition.
    const std::string insertFile = base + "/insert.preset";
    // Both large files are built before any timing starts, so building time is not counted.
    if (!PresetWorkload::build(plainBig, plain) || !PresetWorkload::build(encryptedBig, encrypted))
        return 1;
    std::printf("encrypted_file_MB: %.1f\n", static_cast<double>(fileSize(encryptedBig)) / 1e6);

    const auto context
        = PageCodec::loadKeyAny(PageCodec::presetKey, static_cast<int>(std::strlen(PageCodec::presetKey)));
    double ofbRate = 0;
    Times plainTimes, encryptedTimes;
    long long plainSum = 0, encryptedSum = 0;
    uint64_t transformed = 0;
    // Plain and encrypted runs alternate within each repetition, so changes in machine load fall
    // on both alike.
    for (int r = 0; r < kRepetitions; ++r) {
        const double plainRead = PresetWorkload::readAll(plainBig, plain, &plainSum);
        const double plainInsert = PresetWorkload::insertNew(insertFile, plain);
        // The counter difference covers only the encrypted read and insert, because the plain runs
        // happen before the snapshot. It is overwritten each repetition, so only the last
        // repetition's byte count is used.
        const uint64_t before = PageCodec::statistics().bytes;
        const double encryptedRead = PresetWorkload::readAll(encryptedBig, encrypted, &encryptedSum);
        const double encryptedInsert = PresetWorkload::insertNew(insertFile, encrypted);
        transformed = PageCodec::statistics().bytes - before;
        // A negative time from any run ends the benchmark.
        if (plainRead < 0 || plainInsert < 0 || encryptedRead < 0 || encryptedInsert < 0)
            return 1;
        plainTimes.keepBest(plainRead, plainInsert);
        encryptedTimes.keepBest(encryptedRead, encryptedInsert);
        // OpenSSL is measured over 64 MiB in each repetition and the best rate is kept.
        ofbRate = std::max(ofbRate, OfbThroughput::measure(context.keyBytes(), 64LL << 20, 1));
    }
    // Checks that the encrypted file read back the same data as the plain one, comparing the sums
    // the reads leave behind.
    if (plainSum != encryptedSum) {
        std::fprintf(stderr, "encrypted and plain files read differently\n");
        return 1;
    }

    Times cipherTimes;
    long long cipherSum = 0;
    const bool haveSqlCipher = runSqlCipher(dir.path(), &cipherTimes, &cipherSum);
    // The SQLCipher sum is compared only when the helper actually ran.
    if (haveSqlCipher && cipherSum != encryptedSum) {
        std::fprintf(stderr, "SQLCipher read different data\n");
        return 1;
    }

    // The time OpenSSL alone would need for the codec's bytes. For example, 200 MB at 2000 MB/s is
    // 0.1 s; with a plain total of 0.9 s the floor is 1.0 s, and an encrypted total of 1.1 s
    // prints 1.100.
    const double aesSeconds = static_cast<double>(transformed) / ofbRate;
    const double floor = plainTimes.total() + aesSeconds;
    std::printf("openssl_ofb_MBps: %.1f\n", ofbRate / 1e6);
    std::printf("transformed_MB: %.1f\n", static_cast<double>(transformed) / 1e6);
    std::printf("plain_read_s: %.4f\nplain_insert_s: %.4f\n", plainTimes.read, plainTimes.insert);
    std::printf("encrypted_read_s: %.4f\nencrypted_insert_s: %.4f\n", encryptedTimes.read, encryptedTimes.insert);
    if (haveSqlCipher)
        std::printf("sqlcipher_read_s: %.4f\nsqlcipher_insert_s: %.4f\n", cipherTimes.read, cipherTimes.insert);
    std::printf("floor_s: %.4f\n", floor);
    std::printf("encrypted_vs_floor: %.3f\n", encryptedTimes.total() / floor);
    std::printf("encrypted_vs_plain: %.3f\n", encryptedTimes.total() / plainTimes.total());
    if (haveSqlCipher)
        std::printf("encrypted_vs_sqlcipher: %.3f\n", encryptedTimes.total() / cipherTimes.total());
    return haveSqlCipher ? 0 : 1;
}
