// The detector's own rules, checked on its probers directly: the acceptance at the end
// of the data and the UTF-8 prober's run-length rule.

#include <QtTest>

#include <cstring>

#include "nsCharSetProber.h"
#include "nsUTF8Prober.h"
#include "nsUniversalDetector.h"

namespace {

// Copies the bit pattern, so a test can name two neighbouring floats exactly, which decimal
// literals make hard to see.
float floatFromBits(quint32 bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

class FixedProber : public nsCharSetProber
{
public:
    FixedProber(const char *name, float confidence) : m_name(name), m_confidence(confidence) { }
    const char *GetCharSetName() override
    {
        return m_name;
    }
    nsProbingState HandleData(const char *, PRUint32) override
    {
        return eDetecting;
    }
    nsProbingState GetState() override
    {
        return eDetecting;
    }
    void Reset() override { }
    float GetConfidence() override
    {
        return m_confidence;
    }
    void SetOpion() override { }

private:
    const char *m_name;
    float m_confidence;
};

// A detector whose three group probers report fixed confidences for high-byte data.
class FixedDetector : public nsUniversalDetector
{
public:
    FixedDetector(float multiByte, float singleByte, float latin1)
        : nsUniversalDetector(NS_FILTER_ALL)
    {
        // Set by hand because the tests call DataEnd() without feeding data first. This is the
        // state the detector is in after it has seen high bytes.
        mGotData = PR_TRUE;
        mInputState = eHighbyte;
        // The slot order matters: on equal confidence the lower index wins, as the tie rows
        // expect.
        mCharSetProbers[0] = new FixedProber("MULTI", multiByte);
        mCharSetProbers[1] = new FixedProber("SINGLE", singleByte);
        mCharSetProbers[2] = new FixedProber("LATIN1", latin1);
    }
    // Stays empty as long as the detector reports nothing, which is how a refusal shows in the
    // tests.
    QByteArray reported;

protected:
    void Report(const char *charset) override
    {
        reported = charset;
    }
};

// Feeds the prober one run: count two-byte characters, padded with ASCII to length bytes.
nsProbingState feedRun(nsUTF8Prober &prober, int count, int length)
{
    QByteArray run = QByteArray("\xc3\xa9").repeated(count);
    run += QByteArray(length - run.size(), 'a');
    return prober.HandleData(run.constData(), static_cast<PRUint32>(run.size()));
}

} // namespace

class TestDetectorRules : public QObject
{
    Q_OBJECT

private slots:
    void acceptance_data();
    void acceptance();
    void utf8Confidence_data();
    void utf8Confidence();
    void utf8CountStopsAtInvalidSequence();
    void utf8RunLengthStartsAtZeroAndSurvivesReset();
};

void TestDetectorRules::acceptance_data()
{
    QTest::addColumn<float>("multiByte");
    QTest::addColumn<float>("singleByte");
    QTest::addColumn<float>("latin1");
    QTest::addColumn<QByteArray>("expected");

    // The float nearest to 0.60 and the next one above it. Acceptance is strict: the first is
    // refused, the second accepted.
    const float threshold = floatFromBits(0x3F19999A);
    const float aboveThreshold = floatFromBits(0x3F19999B);
    QTest::newRow("nothing") << 0.0f << 0.0f << 0.0f << QByteArray();
    QTest::newRow("exactly 0.60") << threshold << 0.0f << 0.0f << QByteArray();
    QTest::newRow("just above 0.60") << aboveThreshold << 0.0f << 0.0f << QByteArray("MULTI");
    QTest::newRow("single-byte just above")
        << threshold << aboveThreshold << 0.5f << QByteArray("SINGLE");
    // The highest of the three is 0.59, still under the limit, so nothing is reported.
    QTest::newRow("stock threshold passes no more") << 0.21f << 0.5f << 0.59f << QByteArray();
    QTest::newRow("tie keeps multi-byte") << 0.8f << 0.8f << 0.8f << QByteArray("MULTI");
    QTest::newRow("tie keeps single-byte") << 0.1f << 0.8f << 0.8f << QByteArray("SINGLE");
    QTest::newRow("latin1 highest") << 0.7f << 0.7f << 0.9f << QByteArray("LATIN1");
}

void TestDetectorRules::acceptance()
{
    QFETCH(float, multiByte);
    QFETCH(float, singleByte);
    QFETCH(float, latin1);
    QFETCH(QByteArray, expected);

    FixedDetector detector(multiByte, singleByte, latin1);
    detector.DataEnd();
    QCOMPARE(detector.reported, expected);
}

void TestDetectorRules::utf8Confidence_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("runLength");
    QTest::addColumn<float>("confidence");
    QTest::addColumn<bool>("certain");

    // The long-run values are 1 - 0.99 * 0.5^n, and the short-run values are half of them. For n =
    // 2: 1 - 0.2475 = 0.7525, and half is 0.37625. At five characters a short run reaches only
    // 0.4845, below the 0.60 needed for acceptance.
    const float shortRun[] = {0.005f, 0.2525f, 0.37625f, 0.438125f, 0.4690625f, 0.48453125f};
    const float longRun[] = {0.01f, 0.505f, 0.7525f, 0.87625f, 0.938125f, 0.9690625f};
    for (int n = 0; n < 6; ++n) {
        QTest::addRow("%d chars, 1024 bytes", n) << n << 1024 << shortRun[n] << false;
        // A run counts as long from 1025 bytes on. Only there do five characters make the prober
        // certain, with 0.969; four give 0.938 and leave it detecting.
        QTest::addRow("%d chars, 1025 bytes", n) << n << 1025 << longRun[n] << (n == 5);
    }
    // From six characters on, the run length no longer matters.
    QTest::newRow("6 chars, short run") << 6 << 12 << 0.99f << true;
    QTest::newRow("6 chars, long run") << 6 << 2000 << 0.99f << true;
}

void TestDetectorRules::utf8Confidence()
{
    QFETCH(int, count);
    QFETCH(int, runLength);
    QFETCH(float, confidence);
    QFETCH(bool, certain);

    nsUTF8Prober prober;
    QCOMPARE(feedRun(prober, count, runLength), certain ? eFoundIt : eDetecting);
    QCOMPARE(prober.GetConfidence(), confidence);
}

void TestDetectorRules::utf8CountStopsAtInvalidSequence()
{
    nsUTF8Prober prober;
    // Three characters, an invalid byte, then five more. Had all eight counted, the result would
    // be 0.99 and eFoundIt; 0.438125 is the short-run value for three.
    const QByteArray run
        = QByteArray("a\xc3\xa9").repeated(3) + "\xff" + QByteArray("a\xc3\xa9").repeated(5);
    QCOMPARE(prober.HandleData(run.constData(), static_cast<PRUint32>(run.size())), eDetecting);
    QCOMPARE(prober.GetConfidence(), 0.438125f);
}

void TestDetectorRules::utf8RunLengthStartsAtZeroAndSurvivesReset()
{
    nsUTF8Prober prober;
    // No characters and no run yet: the short-run value for zero.
    QCOMPARE(prober.GetConfidence(), 0.005f);

    feedRun(prober, 2, 1025);
    prober.Reset();
    QCOMPARE(prober.GetState(), eDetecting);
    // Reset() clears the count but keeps the run length: 0.01 is the long-run value for zero
    // characters, while a fresh prober gives 0.005.
    QCOMPARE(prober.GetConfidence(), 0.01f);
}

QTEST_GUILESS_MAIN(TestDetectorRules)
#include "tst_detectorrules.moc"
