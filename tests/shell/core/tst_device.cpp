/*
 * Checks which addresses the desktop device agrees to open and that its device id stays the same.
 * The address rows state the expected verdict, and the refused ones are also passed to openUrl()
 * to see the warning.
 */
#include <QTemporaryDir>
#include <QTest>

#include "shell/platform/DesktopDevice.h"

class TestDevice : public QObject {
    Q_OBJECT

private slots:
    void onlyWebPagesAreOpened_data();
    void onlyWebPagesAreOpened();
    void deviceIdIsStable();
};

void TestDevice::onlyWebPagesAreOpened_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://store.example/app" << true;
    QTest::newRow("http") << "http://store.example/app" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://store.example" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("custom scheme") << "market://details?id=x" << false;
    // The scheme is right but three slashes leave the host empty, so checking the scheme alone
    // would not be enough.
    QTest::newRow("no host") << "https:///path" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("relative") << "/update" << false;
}

void TestDevice::onlyWebPagesAreOpened()
{
    QFETCH(QString, url);
    QFETCH(bool, opens);
    QCOMPARE(DesktopDevice::isWebAddress(QUrl(url)), opens);
    // Only refused addresses go to openUrl(), so the test never launches a browser.
    if (!opens) {
        QTemporaryDir dir;
        DesktopDevice device(dir.path());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused to open"));
        QVERIFY(!device.openUrl(QUrl(url)));
    }
}

void TestDevice::deviceIdIsStable()
{
    QTemporaryDir dir;
    DesktopDevice a(dir.path());
    // Both devices share a folder and exist before either is asked for its id.
    DesktopDevice b(dir.path());
    const QString id = a.uniqueDeviceId();
    QVERIFY(!id.isEmpty());
    QCOMPARE(b.uniqueDeviceId(), id);
}

QTEST_GUILESS_MAIN(TestDevice)
#include "tst_device.moc"
