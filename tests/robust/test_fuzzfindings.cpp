// Every input in tests/data/fuzz once broke a property the fuzzers check, and the fuzzers' seeds
// are where every run starts: each must pass the same checks, so that a property left behind by
// a change of the reader or writer fails here, in every test run. A .gst file goes through the
// reader and writer, a .ops file through the build operations.

#include "gstchecks.h"

#include "doc/kestrovadoc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kFindingsDir = QStringLiteral(TEST_DATA_DIR "/fuzz");

QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string_view View(const QByteArray& data) { return {data.constData(), std::size_t(data.size())}; }
}  // namespace

class TestFuzzFindings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void replay_data();
    void replay();
    void writtenTextHoldsLittleSpareRoom();

private:
    QTemporaryDir m_dir;
    QString m_strReadFile;
};

void TestFuzzFindings::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_strReadFile = m_dir.filePath(QStringLiteral("read.gst"));
    QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR "/example.gst"), m_strReadFile));
}

void TestFuzzFindings::replay_data()
{
    QTest::addColumn<QString>("strPath");
    for (const QString& strDir :
         {kFindingsDir, QStringLiteral(FUZZ_SEEDS_DIR "/gst"), QStringLiteral(FUZZ_SEEDS_DIR "/buildops")}) {
        const QStringList files = QDir(strDir).entryList({QStringLiteral("*.gst"), QStringLiteral("*.ops")},
                                                         QDir::Files, QDir::Name);
        QVERIFY2(!files.isEmpty(), qPrintable(strDir));
        for (const QString& strName : files)
            QTest::newRow(qPrintable(QDir(strDir).dirName() + u'/' + strName)) << QDir(strDir).filePath(strName);
    }
}

void TestFuzzFindings::replay()
{
    QFETCH(QString, strPath);
    const QByteArray input = ReadAll(strPath);
    const std::string strError = strPath.endsWith(QLatin1String(".ops"))
                                     ? CheckBuildOps(View(input), QFile::encodeName(m_strReadFile).toStdString())
                                     : CheckGstRoundTrip(View(input));
    QCOMPARE(QString::fromStdString(strError), QString());
}

// A file of one-byte lines once made the writer hold about five times its text while saving:
// room must follow the text, not the worst case of every number.
void TestFuzzFindings::writtenTextHoldsLittleSpareRoom()
{
    CKestrovaDoc doc;
    doc.ReadGunsightText(View(ReadAll(kFindingsDir + QStringLiteral("/one-byte-lines.gst"))));
    QCOMPARE(doc.GetLineCount(), 2000);
    const QByteArray text = doc.FormatGunsight();
    QCOMPARE(text.size(), qsizetype(6 + 2000 * 9 + 50 + 52 + 59 + 3 * 2 + 26));
    QVERIFY(text.capacity() <= text.size() + text.size() / 8);

    doc.AddLine(-2147483647 - 1, 2147483647, -10, 99);
    doc.AddCircle(100, 100, 20, 1);
    const QByteArray mixed = doc.FormatGunsight();
    QVERIFY(mixed.endsWith("CIRCLES= 1,LINES_EACH=36\r\n"));
    QVERIFY(mixed.capacity() <= mixed.size() + mixed.size() / 8);
}

QTEST_GUILESS_MAIN(TestFuzzFindings)
#include "test_fuzzfindings.moc"
