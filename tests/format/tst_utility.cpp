/*
 * Checks the static helpers of Utility: card codes to image keys, ranks to list positions,
 * shortened player names and the version texts. The card lookup depends on shared state, the live
 * Utility instance and the AssetOfGame it points to, and uses the standard Cards keys when either
 * is missing. Tests that create a Utility therefore let it die before they return, so that
 * Instance() is null again for the next one. The remaining helpers are called with no instance at
 * all.
 */
#include <QRegularExpression>
#include <QTest>

#include "shell/format/Utility.h"
#include "shell/vocab/AssetOfGame.h"

class TestUtility : public QObject {
    Q_OBJECT

private slots:
    void cardImages_data();
    void cardImages();
    void cardImagesFromTheLiveAssets();
    void instanceLifetime();

    void cardRank_data();
    void cardRank();

    void shortenName_data();
    void shortenName();

    void platformTexts();
};

void TestUtility::cardImages_data()
{
    // A default Cards holds the standard keys. Its suit lists run from two to ace, so the index is
    // the rank's place in "23456789TJQKA": T is 8, K is 11, A is 12.
    const Cards standard;
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("image");
    QTest::newRow("back") << "BC" << standard.BackCard;
    QTest::newRow("ace of spades") << "AS" << standard.spadesCardsList[12];
    QTest::newRow("two of hearts") << "2H" << standard.heartsCardsList[0];
    QTest::newRow("ten of diamonds") << "TD" << standard.diamondsCardsList[8];
    QTest::newRow("king of clubs") << "KC" << standard.clubsCardsList[11];
    QTest::newRow("suit ignores case") << "Ah" << standard.heartsCardsList[12];
    QTest::newRow("unknown suit") << "AZ" << "";
    QTest::newRow("no card") << "XZ" << "";
    QTest::newRow("unknown rank, good suit") << "1S" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("too long") << "ASS" << "";
    QTest::newRow("one character") << "A" << "";
}

void TestUtility::cardImages()
{
    QFETCH(QString, code);
    QFETCH(QString, image);
    // The expected keys are the standard ones, which GetCard uses only while no instance supplies
    // its own.
    QVERIFY(Utility::Instance() == nullptr);
    QCOMPARE(Utility::GetCard(code), image);
    // The standard keys are the card's own code.
    if (!image.isEmpty() && code != u"BC")
        QCOMPARE(image, QStringLiteral("card/") + code.toUpper());
}

void TestUtility::cardImagesFromTheLiveAssets()
{
    // Declared before the Utility that points to it, so it is destroyed after it.
    AssetOfGame assets;
    assets.PokerCards.spadesCardsList[12] = QStringLiteral("deck2/ace-spades");
    assets.PokerCards.heartsCardsList[0] = QStringLiteral("deck2/two-hearts");
    assets.PokerCards.BackCard = QStringLiteral("deck2/back");
    Utility utility(&assets);
    QCOMPARE(Utility::GetCard(u"AS"), QStringLiteral("deck2/ace-spades"));
    QCOMPARE(Utility::GetCard(u"2H"), QStringLiteral("deck2/two-hearts"));
    QCOMPARE(Utility::GetCard(u"BC"), QStringLiteral("deck2/back"));
    QVERIFY(Utility::GetCard(u"XZ").isEmpty());

    // The instance stays live but has no assets now; the lookup must fall back to the standard key
    // and not return an empty one.
    utility.SetAssetOfGame(nullptr);
    QCOMPARE(Utility::GetCard(u"AS"), Cards().spadesCardsList[12]);
}

void TestUtility::instanceLifetime()
{
    QVERIFY(Utility::Instance() == nullptr);
    {
        Utility first;
        QCOMPARE(Utility::Instance(), &first);
        {
            Utility second;
            QCOMPARE(Utility::Instance(), &second);
        }
        // The newest instance takes the pointer, and its end clears it. The pointer does not
        // return to `first`, although that object is still alive.
        QVERIFY(Utility::Instance() == nullptr);
    }
    {
        // Created on the heap so that it can be destroyed before the later instance, the reverse
        // of the order that scopes give.
        auto *first = new Utility;
        Utility second;
        delete first; // not the live one: the pointer stays on `second`
        QCOMPARE(Utility::Instance(), &second);
    }
    QVERIFY(Utility::Instance() == nullptr);
}

void TestUtility::cardRank_data()
{
    QTest::addColumn<QChar>("rank");
    QTest::addColumn<int>("index");
    // The position in this string is the expected index: '2' gives 0, 'T' gives 8 and 'A' gives
    // 12.
    const QString ranks = QStringLiteral("23456789TJQKA");
    for (int i = 0; i < ranks.size(); ++i)
        QTest::addRow("%c", ranks[i].toLatin1()) << ranks[i] << i;
    QTest::newRow("lower-case ace") << QChar(u'a') << 12;
    QTest::newRow("one") << QChar(u'1') << -1;
    // Simply subtracting '2' would give -2 here; whatever is not a rank has to come out as exactly
    // -1.
    QTest::newRow("zero") << QChar(u'0') << -1;
    QTest::newRow("letter") << QChar(u'X') << -1;
    QTest::newRow("space") << QChar(u' ') << -1;
    QTest::newRow("null") << QChar() << -1;
}

void TestUtility::cardRank()
{
    QFETCH(QChar, rank);
    QFETCH(int, index);
    QCOMPARE(Utility::GetCardRank(rank), index);
}

void TestUtility::shortenName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const QString grin = QString::fromUtf8("\xf0\x9f\x98\x80"); // one emoji, two UTF-16 units
    const QString eAcute = QStringLiteral("e") + QChar(0x0301); // e and a combining accent
    QTest::newRow("empty") << "" << "";
    QTest::newRow("short") << "Ann" << "Ann";
    QTest::newRow("8 characters") << "Jonathan" << "Jonathan";
    // Eight characters are kept and two dots added, so a nine-character name comes out ten long.
    // The dots do not count towards the limit.
    QTest::newRow("9 characters") << "Jonathans" << "Jonathan..";
    QTest::newRow("long") << "Christopher Robin" << "Christop..";
    QTest::newRow("8 accented") << QString::fromUtf8("ÄÖÜäöüßé") << QString::fromUtf8("ÄÖÜäöüßé");
    QTest::newRow("9 accented") << QString::fromUtf8("ÄÖÜäöüßéx") << QString::fromUtf8("ÄÖÜäöüßé..");
    QTest::newRow("4 emoji are 8 units") << grin.repeated(4) << grin.repeated(4);
    // These are 16 UTF-16 units but eight characters, so the name stays whole: the limit counts
    // characters as seen, not QString's size().
    QTest::newRow("8 emoji") << grin.repeated(8) << grin.repeated(8);
    QTest::newRow("9 emoji keep whole pairs") << grin.repeated(9) << grin.repeated(8) + QStringLiteral("..");
    // Four letters and five emoji make nine characters; the first eight are kept, which is twelve
    // units, and no surrogate pair is split.
    QTest::newRow("5 emoji after 4 letters") << QStringLiteral("abcd") + grin.repeated(5)
                                            << QStringLiteral("abcd") + grin.repeated(4) + QStringLiteral("..");
    // Each letter with its accent is two code points but counts as one, so counting code points
    // would cut this name after four letters.
    QTest::newRow("combining accents stay on their letter") << eAcute.repeated(9) << eAcute.repeated(8) + QStringLiteral("..");
    QTest::newRow("CJK") << QString::fromUtf8("一二三四五六七八九") << QString::fromUtf8("一二三四五六七八..");
}

void TestUtility::shortenName()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(Utility::GetShortenName(name), shown);
}

void TestUtility::platformTexts()
{
    QCOMPARE(Utility::GetOSName(), QStringLiteral("android"));
    const QString version = Utility::GetApplicationVersion();
    // HOLDEM_VERSION has to be a string literal for QStringLiteral to take it. The pattern below
    // then demands three numbers: "1.2.3" passes, "1.2" does not.
    QCOMPARE(version, QStringLiteral(HOLDEM_VERSION));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch(), qPrintable(version));
    // For a version of "1.2.3" the text is "v1.2.3a".
    QCOMPARE(Utility::GetApplicationVersionWithOS(), QStringLiteral("v") + version + QStringLiteral("a"));
}

QTEST_GUILESS_MAIN(TestUtility)
#include "tst_utility.moc"
