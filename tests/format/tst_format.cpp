/*
 * Checks the number formatting, rounding and float conversion helpers, plus the enum and node
 * wrappers, against fixed expected results. Most tests are table driven: a _data slot fills rows
 * and the slot of the same name runs once per row, fetching the columns by name. The tables
 * concentrate on edges such as ties, signed zeros, overflow, infinities and NaN. Two local
 * comparison helpers cover the cases where plain equality is too loose or fails.
 */
#include <QTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "shell/format/MyExtension.h"
#include "shell/vocab/Vocab.h"
#include "ui/Node.h"

namespace {

constexpr double dNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double dInf = std::numeric_limits<double>::infinity();
constexpr float fNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float fInf = std::numeric_limits<float>::infinity();

// Plain == fails for NaN against NaN and accepts -0 for 0. Here two NaNs match whatever their
// bits, and zeros match only with the same sign.
bool sameFloat(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// Same rule as sameFloat(), kept in double so that no precision is lost before comparing.
bool sameDouble(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

} // namespace

// Qt Test finds the private slots through the meta-object and pairs commaDouble with
// commaDouble_data by name, so both must be renamed together. A column's type and name must also
// match the QFETCH that reads it.
class TestFormat : public QObject {
    Q_OBJECT

private slots:
    void unitsAndCharA();

    void commaDouble_data();
    void commaDouble();
    void commaDoubleHuge();
    void commaFloat_data();
    void commaFloat();
    void commaInteger_data();
    void commaInteger();
    void formatsIgnoreTheMachineLocale();

    void formatNumberUS_data();
    void formatNumberUS();

    void roundTo_data();
    void roundTo();

    void floatToDouble_data();
    void floatToDouble();
    void doubleToFloat_data();
    void doubleToFloat();

    void toEnumWrapper();
    void openClose();
};

void TestFormat::unitsAndCharA()
{
    // The letter suffixes checked in formatNumberUS_data() count up from this character once the
    // five units run out.
    QCOMPARE(MyExtension::charA, int('a'));
    QCOMPARE(MyExtension::units.size(), std::size_t(5));
    // The first unit is empty, so values below 1000 carry no suffix. QString treats null and empty
    // as equal here, so either would pass.
    QCOMPARE(QString(MyExtension::units[0]), QString());
    QCOMPARE(QString(MyExtension::units[1]), QStringLiteral("K"));
    QCOMPARE(QString(MyExtension::units[2]), QStringLiteral("M"));
    QCOMPARE(QString(MyExtension::units[3]), QStringLiteral("B"));
    QCOMPARE(QString(MyExtension::units[4]), QStringLiteral("T"));
}

void TestFormat::commaDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0.00";
    // A zero result has no minus sign, whether the input was -0.0 or, as with -0.001 below,
    // rounded to zero.
    QTest::newRow("negative zero") << -0.0 << "0.00";
    QTest::newRow("1234.5") << 1234.5 << "1,234.50";
    QTest::newRow("million") << 1000000.0 << "1,000,000.00";
    QTest::newRow("12.5") << 12.5 << "12.50";
    QTest::newRow("below one") << 0.5 << "0.50";
    QTest::newRow("three digits") << 999.0 << "999.00";
    QTest::newRow("four digits") << 1000.0 << "1,000.00";
    QTest::newRow("six digits") << 123456.78 << "123,456.78";
    QTest::newRow("seven digits") << 1234567.891 << "1,234,567.89";
    QTest::newRow("negative") << -1234.5 << "-1,234.50";
    QTest::newRow("negative small") << -0.5 << "-0.50";
    QTest::newRow("negative rounding to zero") << -0.001 << "0.00";
    // A third decimal rounds as printf rounds the exact binary value.
    QTest::newRow("exact tie to even down") << 0.125 << "0.12";
    QTest::newRow("exact tie to even up") << 0.375 << "0.38";
    QTest::newRow("2.675 is below the tie") << 2.675 << "2.67";
    QTest::newRow("1.005 is below the tie") << 1.005 << "1.00";
    QTest::newRow("0.015 is below the tie") << 0.015 << "0.01";
    QTest::newRow("0.035 is above the tie") << 0.035 << "0.04";
    // Rounding comes before grouping: 999.995 becomes 1000.00 and gains a digit, so it needs a
    // comma that its input did not.
    QTest::newRow("999.995 is above the tie") << 999.995 << "1,000.00";
    QTest::newRow("carry into thousands") << 999999.999 << "1,000,000.00";
    QTest::newRow("carry to one") << 0.999 << "1.00";
    // Too large for a 64-bit integer, so this row fails if the whole part is ever converted
    // through one.
    QTest::newRow("1e20") << 1e20 << "100,000,000,000,000,000,000.00";
    // Above 2^53 doubles are 2 apart, and this one must print every digit exactly.
    QTest::newRow("2^53 + 2") << 9007199254740994.0 << "9,007,199,254,740,994.00";
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "0.00";
    QTest::newRow("NaN") << dNaN << "NaN";
    QTest::newRow("infinity") << dInf << "Infinity";
    QTest::newRow("negative infinity") << -dInf << "-Infinity";
}

void TestFormat::commaDouble()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(MyExtension::ConvertToCommaSeparatedValue(value), text);
}

void TestFormat::commaDoubleHuge()
{
    // DBL_MAX has 309 integer digits: all of them, grouped, and two zeros.
    const QString text = MyExtension::ConvertToCommaSeparatedValue(DBL_MAX);
    QVERIFY(text.startsWith(QStringLiteral("179,769,313,486,231,570,814,527,423,731,704,356,798,070,567,525,844,996,598,917,476,803")));
    QVERIFY(text.endsWith(QStringLiteral(",368.00")));
    // 309 digits form 103 groups, hence 102 commas, and the point with two decimals adds 3
    // characters.
    QCOMPARE(text.size(), 309 + 102 + 3);
    const QString negative = MyExtension::ConvertToCommaSeparatedValue(-DBL_MAX);
    QCOMPARE(negative, QStringLiteral("-") + text);
}

void TestFormat::commaFloat_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0f << "0.00";
    QTest::newRow("0.1") << 0.1f << "0.10";
    QTest::newRow("1234.5") << 1234.5f << "1,234.50";
    QTest::newRow("million") << 1000000.0f << "1,000,000.00";
    QTest::newRow("negative") << -1234.5f << "-1,234.50";
    // 12.345f is 12.3450002670288…, above the tie.
    QTest::newRow("float binary value rounds") << 12.345f << "12.35";
    // The literal lies halfway between the floats 16777216 and 16777218 and becomes the even one
    // before the formatter sees it.
    QTest::newRow("2^24 + 1 is not a float") << 16777217.0f << "16,777,216.00";
    // The float is printed with its exact value, all 39 digits, not just the few a float can tell
    // apart.
    QTest::newRow("FLT_MAX") << FLT_MAX << "340,282,346,638,528,859,811,704,183,484,516,925,440.00";
    QTest::newRow("NaN") << fNaN << "NaN";
    QTest::newRow("infinity") << fInf << "Infinity";
    QTest::newRow("negative infinity") << -fInf << "-Infinity";
}

void TestFormat::commaFloat()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    // The argument's static type picks the overload, so value must stay a float for this test to
    // reach the float version.
    QCOMPARE(MyExtension::ConvertToCommaSeparatedValue(value), text);
}

void TestFormat::commaInteger_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // The integer overload gives empty text for 0, while the floating-point ones give "0.00".
    // Callers can see the difference, so keep both rows.
    QTest::newRow("zero is empty") << 0 << "";
    QTest::newRow("one") << 1 << "1";
    QTest::newRow("999") << 999 << "999";
    QTest::newRow("1000") << 1000 << "1,000";
    QTest::newRow("1234567") << 1234567 << "1,234,567";
    QTest::newRow("negative") << -1234 << "-1,234";
    QTest::newRow("negative three digits") << -999 << "-999";
    QTest::newRow("max") << INT_MAX << "2,147,483,647";
    // INT_MIN has no positive int counterpart: negating it as an int overflows, so the digits
    // 2147483648 need a wider or unsigned type.
    QTest::newRow("min") << INT_MIN << "-2,147,483,648";
}

void TestFormat::commaInteger()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    // The cast names the integer overload explicitly, apart from the float and double ones.
    QCOMPARE(MyExtension::ConvertToCommaSeparatedValue(static_cast<std::int32_t>(value)), text);
}

void TestFormat::formatsIgnoreTheMachineLocale()
{
    // A locale that writes "1.234,50" must not leak into the formats.
    const QLocale previous;
    // The default locale is shared by the whole process, so it has to be put back before other
    // tests run.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString comma = MyExtension::ConvertToCommaSeparatedValue(1234.5);
    const QString shortForm = MyExtension::FormatNumberUS(1500.0);
    // Restored before the comparisons, because a failing QCOMPARE returns from the function at
    // once and would leave the German default in place.
    QLocale::setDefault(previous);
    QCOMPARE(comma, QStringLiteral("1,234.50"));
    QCOMPARE(shortForm, QStringLiteral("1.5K"));
}

void TestFormat::formatNumberUS_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    // Magnitudes below one give "0" with no decimals, though larger values keep up to two.
    QTest::newRow("half") << 0.5 << "0";
    QTest::newRow("just below one") << 0.999 << "0";
    QTest::newRow("one") << 1.0 << "1";
    // Extra decimals are cut, not rounded, and trailing zeros are dropped: 1.999 gives 1.99, and
    // 1001 is 1.001K, cut to 1.00 and shown as 1K.
    QTest::newRow("fraction cut") << 1.999 << "1.99";
    QTest::newRow("fraction kept") << 2.5 << "2.5";
    QTest::newRow("25") << 25.0 << "25";
    QTest::newRow("999") << 999.0 << "999";
    QTest::newRow("999.999") << 999.999 << "999.99";
    QTest::newRow("1000 is exactly 1K") << 1000.0 << "1K";
    QTest::newRow("1001") << 1001.0 << "1K";
    QTest::newRow("1010") << 1010.0 << "1.01K";
    // 1.15 is stored slightly below itself, so multiplying by 100 and truncating would give 114
    // and the text 1.14K. The expected text rules out that shortcut.
    QTest::newRow("1150 without binary drift") << 1150.0 << "1.15K";
    QTest::newRow("1500") << 1500.0 << "1.5K";
    QTest::newRow("2290") << 2290.0 << "2.29K";
    // Cutting also keeps the unit stable: rounding would turn this into 1000K.
    QTest::newRow("999999 cut, not rounded") << 999999.0 << "999.99K";
    QTest::newRow("million is exactly 1M") << 1e6 << "1M";
    QTest::newRow("1234567") << 1234567.0 << "1.23M";
    QTest::newRow("4.35M") << 4350000.0 << "4.35M";
    QTest::newRow("billion") << 1e9 << "1B";
    QTest::newRow("12.34B") << 12345678901.0 << "12.34B";
    QTest::newRow("trillion") << 1e12 << "1T";
    QTest::newRow("999.99T") << 999999999999999.0 << "999.99T";
    // From 1000^5 on, the suffix is two letters counted in base 26. Power 5 is index 0, "aa";
    // power 30 is index 25, "az"; power 31 is index 26, "ba".
    QTest::newRow("1000^5 is aa") << 1e15 << "1aa";
    QTest::newRow("1000^6 is ab") << 1e18 << "1ab";
    QTest::newRow("1000^30 is az") << 1e90 << "1az";
    QTest::newRow("1000^31 is ba") << 1e93 << "1ba";
    // 1e308 is 100 times 1000^102. Index 102 - 5 = 97 is 3 * 26 + 19, which gives the letters d
    // and t.
    QTest::newRow("1e308") << 1e308 << "100dt";
    QTest::newRow("DBL_MAX") << DBL_MAX << "179.76dt";
    QTest::newRow("negative") << -1500.0 << "-1.5K";
    // Cut to zero, so the minus sign goes too; -1 keeps it.
    QTest::newRow("negative small") << -0.5 << "0";
    QTest::newRow("negative one") << -1.0 << "-1";
    QTest::newRow("NaN") << dNaN << "NaN";
    QTest::newRow("infinity") << dInf << "Infinity";
    QTest::newRow("negative infinity") << -dInf << "-Infinity";
}

void TestFormat::formatNumberUS()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(MyExtension::FormatNumberUS(value), text);
}

void TestFormat::roundTo_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("step");
    QTest::addColumn<float>("result");
    // A tie goes to the even multiple: 25 / 10 is 2.5, which rounds to 2 and gives 20, while 35 /
    // 10 is 3.5, which rounds to 4 and gives 40.
    QTest::newRow("25 to even 20") << 25.0f << 10.0f << 20.0f;
    QTest::newRow("35 to even 40") << 35.0f << 10.0f << 40.0f;
    QTest::newRow("15 to even 20") << 15.0f << 10.0f << 20.0f;
    QTest::newRow("5 to even 0") << 5.0f << 10.0f << 0.0f;
    QTest::newRow("below half") << 24.0f << 10.0f << 20.0f;
    QTest::newRow("above half") << 26.0f << 10.0f << 30.0f;
    QTest::newRow("already a multiple") << 30.0f << 10.0f << 30.0f;
    QTest::newRow("negative tie") << -25.0f << 10.0f << -20.0f;
    QTest::newRow("negative tie up") << -35.0f << 10.0f << -40.0f;
    // Evenness belongs to the quotient, not the result: 12.25 / 0.5 is 24.5, rounded to 24, giving
    // 12; 12.75 / 0.5 is 25.5, rounded to 26, giving 13.
    QTest::newRow("half blinds") << 12.25f << 0.5f << 12.0f;
    QTest::newRow("half blinds tie up") << 12.75f << 0.5f << 13.0f;
    QTest::newRow("tenths") << 0.3f << 0.1f << 0.3f;
    // The step's sign cancels out: 25 / -10 is -2.5, rounded to -2, and -2 * -10 is 20.
    QTest::newRow("negative step") << 25.0f << -10.0f << 20.0f;
    // From here on the plain formula breaks down, and the value is expected back unchanged. An
    // infinite step would give 0 * infinity, which is NaN, and 1e30 / 1e-30 is beyond the float
    // range.
    QTest::newRow("step 0 keeps the value") << 7.3f << 0.0f << 7.3f;
    QTest::newRow("step -0 keeps the value") << 7.3f << -0.0f << 7.3f;
    QTest::newRow("infinite step keeps the value") << 7.3f << fInf << 7.3f;
    QTest::newRow("quotient overflow keeps the value") << 1e30f << 1e-30f << 1e30f;
    QTest::newRow("NaN value") << fNaN << 10.0f << fNaN;
    QTest::newRow("NaN step") << 7.0f << fNaN << 7.0f;
}

void TestFormat::roundTo()
{
    QFETCH(float, value);
    QFETCH(float, step);
    QFETCH(float, result);
    const float actual = MyExtension::RoundTo(value, step);
    // A zero of either sign is accepted when zero is expected; elsewhere sameFloat() decides,
    // which also lets the NaN row pass.
    QVERIFY2(sameFloat(actual, result) || (actual == 0.0f && result == 0.0f),
             qPrintable(QStringLiteral("got %1").arg(double(actual), 0, 'g', 9)));
}

void TestFormat::floatToDouble_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<double>("result");
    // The result is the double nearest the float's short decimal form, so 0.1f gives 0.1 and not
    // 0.10000000149011612.
    QTest::newRow("0.1") << 0.1f << 0.1;
    QTest::newRow("-0.1") << -0.1f << -0.1;
    QTest::newRow("0.3") << 0.3f << 0.3;
    QTest::newRow("1.5") << 1.5f << 1.5;
    QTest::newRow("12.345") << 12.345f << 12.345;
    QTest::newRow("2^24") << 16777216.0f << 16777216.0;
    // The short decimal form applies at the extremes too: the largest float gives 3.4028235e38,
    // slightly above its exact value.
    QTest::newRow("FLT_MAX") << FLT_MAX << 3.4028235e38;
    QTest::newRow("smallest subnormal") << std::numeric_limits<float>::denorm_min() << 1e-45;
    QTest::newRow("zero") << 0.0f << 0.0;
    QTest::newRow("negative zero") << -0.0f << -0.0;
    QTest::newRow("infinity") << fInf << dInf;
    QTest::newRow("negative infinity") << -fInf << -dInf;
    QTest::newRow("NaN") << fNaN << dNaN;
}

void TestFormat::floatToDouble()
{
    QFETCH(float, value);
    QFETCH(double, result);
    const double actual = MyExtension::floatToDouble(value);
    // Seventeen significant digits tell any two doubles apart, so a failure message shows even a
    // last-bit difference.
    QVERIFY2(sameDouble(actual, result), qPrintable(QString::number(actual, 'g', 17)));
    // The plain widening keeps the float's binary error; the helper must not.
    if (value == 0.1f)
        QVERIFY(static_cast<double>(value) != 0.1);
}

void TestFormat::doubleToFloat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("result");
    QTest::newRow("0.1") << 0.1 << 0.1f;
    QTest::newRow("123.456") << 123.456 << 123.456f;
    QTest::newRow("-2.5") << -2.5 << -2.5f;
    // Values outside the float range become infinity with their sign kept, and those too small to
    // represent become zero.
    QTest::newRow("beyond the float range") << 1e300 << fInf;
    QTest::newRow("beyond the float range, negative") << -1e300 << -fInf;
    QTest::newRow("too small for a float") << 1e-300 << 0.0f;
    QTest::newRow("negative zero") << -0.0 << -0.0f;
    QTest::newRow("NaN") << dNaN << fNaN;
    QTest::newRow("infinity") << dInf << fInf;
}

void TestFormat::doubleToFloat()
{
    QFETCH(double, value);
    QFETCH(float, result);
    const float actual = MyExtension::doubleToFloat(value);
    // The comparison is exact, with no tolerance, because each expected literal is already the
    // nearest float.
    QVERIFY2(sameFloat(actual, result), qPrintable(QString::number(double(actual), 'g', 9)));
}

void TestFormat::toEnumWrapper()
{
    // Text may be an enumerator's name, as here, or its number, as in the next check. Text that
    // matches nothing gives an empty optional instead of a default value.
    QCOMPARE(MyExtension::ToEnum<PlayerStatus>(u"PLAYING"), std::optional(PlayerStatus::Playing));
    QCOMPARE(MyExtension::ToEnum<PokerGameRound>(u"2"), std::optional(PokerGameRound::Turn));
    QVERIFY(!MyExtension::ToEnum<PokerCardSuit>(u"X").has_value());
}

void TestFormat::openClose()
{
    ui::Node root(QStringLiteral("root"));
    // The panel starts inactive, so the first Open() is a real change.
    auto *panel = new ui::Node(QStringLiteral("panel"), &root, false);
    int shownChanges = 0;
    // Sender and receiver live on the same thread, so the signal runs the lambda directly and the
    // count is current when Open() or Close() returns.
    connect(panel, &ui::Node::shownChanged, this, [&] { ++shownChanges; });

    MyExtension::Open(panel);
    QVERIFY(panel->activeSelf());
    QVERIFY(panel->activeInHierarchy());
    QCOMPARE(shownChanges, 1);

    MyExtension::Open(panel); // already open: nothing runs again
    QCOMPARE(shownChanges, 1);

    MyExtension::Close(panel);
    QVERIFY(!panel->activeSelf());
    QCOMPARE(shownChanges, 2);

    // Both helpers accept null and do nothing; the panel stays closed.
    MyExtension::Open(nullptr);
    MyExtension::Close(nullptr);
    QVERIFY(!panel->activeSelf());
}

// Runs without a GUI application, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
