// The check every caption page makes of a picture the operator chooses: one no larger than a
// caption comes back in the one format the bit plane reads, whatever its file stores; one too
// large is refused from its header; anything else is unreadable. Each family's caption page
// test keeps a row of its own for the message it shows.

#include <QtTest>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "captionparts.h"

using CaptionPicture::Result;

Q_DECLARE_METATYPE(Result)

namespace {

const QSize kMax(64, 8);

QImage Pattern(const QSize &size, QImage::Format format)
{
    QImage rgb(size, QImage::Format_RGB32);
    rgb.fill(Qt::black);
    for (int x = 0; x < size.width(); x += 2)
        rgb.setPixel(x, 0, qRgb(255, 255, 255));
    return rgb.convertToFormat(format);
}

} // namespace

class TestCaptionPicture : public QObject
{
    Q_OBJECT
private slots:
    void load_data()
    {
        QTest::addColumn<QByteArray>("bytes");   // null: a bitmap of `size` and `format`
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<Result>("result");
        const int rgb32 = QImage::Format_RGB32;
        QTest::newRow("24 bits, at the largest") << QByteArray() << kMax << int(QImage::Format_RGB888) << Result::Ok;
        QTest::newRow("a palette") << QByteArray() << QSize(16, 4) << int(QImage::Format_Indexed8) << Result::Ok;
        QTest::newRow("one bit") << QByteArray() << QSize(32, 2) << int(QImage::Format_Mono) << Result::Ok;
        QTest::newRow("one pixel wider") << QByteArray() << QSize(kMax.width() + 1, 1) << rgb32 << Result::TooLarge;
        QTest::newRow("one pixel taller") << QByteArray() << QSize(4, kMax.height() + 1) << rgb32 << Result::TooLarge;
        QTest::newRow("not a picture") << QByteArray("BM this is no bitmap") << QSize() << rgb32 << Result::Unreadable;
        QTest::newRow("empty file") << QByteArray("") << QSize() << rgb32 << Result::Unreadable;
    }

    void load()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(Result, result);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("caption.bmp"));
        const QImage drawn = bytes.isNull() ? Pattern(size, QImage::Format(format)) : QImage();
        if (bytes.isNull()) {
            QVERIFY(drawn.save(path, "BMP"));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), qint64(bytes.size()));
        }
        QImage picture;
        QCOMPARE(CaptionPicture::Load(path, kMax, &picture), result);
        if (result != Result::Ok) {
            QVERIFY(picture.isNull());
            return;
        }
        QCOMPARE(picture.format(), QImage::Format_ARGB32);
        QCOMPARE(picture.size(), size);
        for (int x = 0; x < size.width(); ++x)
            QCOMPARE(QColor(picture.pixel(x, 0)), QColor(drawn.pixel(x, 0)));
    }

    void missingFileIsUnreadable()
    {
        QTemporaryDir dir;
        QImage picture;
        QCOMPARE(CaptionPicture::Load(dir.filePath(QStringLiteral("none.bmp")), kMax, &picture), Result::Unreadable);
        QVERIFY(picture.isNull());
    }
};

QTEST_MAIN(TestCaptionPicture)
#include "tst_captionpicture.moc"
