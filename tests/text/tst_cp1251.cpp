/*
 * Checks the Windows-1251 converter both ways: bytes to text and back, chosen characters against
 * their exact bytes, and text with a character the code page lacks.
 */
#include "text/plain/Cp1251.h"

#include <QTest>

using namespace Quorvandel;

class TestCp1251 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyByteSurvivesARoundTrip() {
        // A round trip over the 256 byte values succeeds if decode gives each byte a character of
        // its own that encode knows; two bytes sharing a character could not both come back.
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        const Cp1251::Encoded back = Cp1251::encode(Cp1251::decode(all));
        QVERIFY(back.ok());
        QCOMPARE(back.bytes, all);
    }

    void knownCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("capital А and small я") << QStringLiteral("Ая") << QByteArray("\xC0\xFF");
        QTest::newRow("Ё and ё") << QStringLiteral("Ёё") << QByteArray("\xA8\xB8");
        QTest::newRow("numero sign") << QStringLiteral("№") << QByteArray("\xB9");
        QTest::newRow("euro and dashes") << QStringLiteral("€–—") << QByteArray("\x88\x96\x97");
        QTest::newRow("guillemets") << QStringLiteral("«»") << QByteArray("\xAB\xBB");
        QTest::newRow("Ukrainian")
            << QStringLiteral("ЇїІіЄєҐґ") << QByteArray("\xAF\xBF\xB2\xB3\xAA\xBA\xA5\xB4");
        QTest::newRow("no-break space") << QStringLiteral("\u00A0") << QByteArray("\xA0");
        QTest::newRow("ASCII") << QStringLiteral("Times New Roman")
                               << QByteArray("Times New Roman");
    }
    void knownCharacters() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Cp1251::encode(text).bytes, bytes);
        QCOMPARE(Cp1251::decode(bytes), text);
    }

    void missingCharacterIsReported_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("firstUnmappable");
        // The index counts UTF-16 units from 0: "путь/" fills 0 to 4, so 文 is at 5. The emoji is a
        // surrogate pair, and its first half, at 1, is what gets reported.
        QTest::newRow("Chinese") << QStringLiteral("путь/文件") << qsizetype(5);
        QTest::newRow("Latin with accent") << QStringLiteral("café") << qsizetype(3);
        QTest::newRow("emoji half") << QStringLiteral("a😀") << qsizetype(1);
    }
    void missingCharacterIsReported() {
        QFETCH(QString, text);
        QFETCH(qsizetype, firstUnmappable);
        const Cp1251::Encoded encoded = Cp1251::encode(text);
        QVERIFY(!encoded.ok());
        QCOMPARE(encoded.firstUnmappable, firstUnmappable);
        QVERIFY(!Cp1251::canEncode(text));
        // The reported index must point at a unit that also fails alone, so encode, canEncode and
        // encodeChar agree.
        QVERIFY(!Cp1251::encodeChar(text.at(firstUnmappable).unicode()));
    }
};

QTEST_APPLESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
