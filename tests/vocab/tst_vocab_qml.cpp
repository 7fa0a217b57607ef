/*
 * Evaluates expressions such as Vocab.PlayerStatus.Playing in a QML engine and compares the
 * results with the C++ enumerators. Type registration runs once at the start; each row then builds
 * a fresh engine, loads a small object from memory and reads its property back.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

#include "shell/vocab/Vocab.h"

#include "OutsideFunctions.h"

// The views read the enumerations by name; their numbers must be the ones
// the C++ side sends and compares.
class TestVocabQml : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase before the other tests, so the types are registered before an
    // engine imports Holdem.
    void initTestCase() { qml_register_types_Holdem(); }
    void numbersSeenByViews_data();
    void numbersSeenByViews();
};

void TestVocabQml::numbersSeenByViews_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("number");
    // Expected numbers come from the enumerators, so this table checks agreement between both
    // sides, not fixed values.
    QTest::newRow("PlayerStatus.Playing") << "Vocab.PlayerStatus.Playing" << int(PlayerStatus::Playing);
    QTest::newRow("PlayerStatus.None") << "Vocab.PlayerStatus.None" << int(PlayerStatus::None);
    QTest::newRow("PokerPlayerAction.Fold") << "Vocab.PokerPlayerAction.Fold" << int(PokerPlayerAction::Fold);
    QTest::newRow("PokerPlayerAction.Allin") << "Vocab.PokerPlayerAction.Allin" << int(PokerPlayerAction::Allin);
    QTest::newRow("GameType.Touranment") << "Vocab.GameType.Touranment" << int(GameType::Touranment);
    QTest::newRow("CurrencyType.coin") << "Vocab.CurrencyType.coin" << int(CurrencyType::coin);
    QTest::newRow("PokerCardRank.ace") << "Vocab.PokerCardRank.ace" << int(PokerCardRank::ace);
    QTest::newRow("PokerCardSuit.H") << "Vocab.PokerCardSuit.H" << int(PokerCardSuit::H);
    QTest::newRow("SERVER.Custom") << "Vocab.SERVER.Custom" << int(SERVER::Custom);
    QTest::newRow("LimitType.Pot_Limit") << "Vocab.LimitType.Pot_Limit" << int(LimitType::Pot_Limit);
}

void TestVocabQml::numbersSeenByViews()
{
    QFETCH(QString, expression);
    QFETCH(int, number);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQml\nimport Holdem\nQtObject { property int value: %1 }")
                          .arg(expression)
                          .toUtf8(),
                      QUrl());
    // The caller owns the created object. Declared last, it is destroyed before the component and
    // engine. A failed import or unknown type gives null, and errorString explains why.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("value").toInt(), number);
}

QTEST_GUILESS_MAIN(TestVocabQml)
#include "tst_vocab_qml.moc"
