// Reads what the X server shows in one window: prints how many of its pixels have the given
// colour, each component within the tolerance (0 unless given). With --bands it prints instead
// one line "<first row> <last row>" for each band of window rows that hold such pixels (rows
// less than 8 pixels apart count as one band), top to bottom: the lines of text drawn in that
// colour. For smoke tests that check what a person would see.
//   screen-probe <window id> <red>,<green>,<blue> [tolerance] [--bands]

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const bool bands = args.removeAll(QStringLiteral("--bands")) > 0;
    const bool counted = args.size() == 3 || args.size() == 4;
    const QStringList rgb = counted ? args[2].split(QLatin1Char(',')) : QStringList();
    bool ok = rgb.size() == 3;
    const WId window = ok ? args[1].toULongLong(&ok) : 0;
    const int tolerance = ok && args.size() == 4 ? args[3].toInt(&ok) : 0;
    if (!ok) {
        std::fprintf(stderr, "usage: screen-probe <window id> <red>,<green>,<blue> [tolerance] "
                             "[--bands]\n");
        return 2;
    }
    const QRgb wanted = qRgb(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
    const auto near = [&](QRgb c) {
        return std::abs(qRed(c) - qRed(wanted)) <= tolerance
               && std::abs(qGreen(c) - qGreen(wanted)) <= tolerance
               && std::abs(qBlue(c) - qBlue(wanted)) <= tolerance;
    };
    const QImage shown =
        QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(
            QImage::Format_RGB32);
    long count = 0;
    int bandStart = -1;
    int bandEnd = -1;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        long inRow = 0;
        for (int x = 0; x < shown.width(); ++x)
            inRow += near(line[x]) ? 1 : 0;
        count += inRow;
        if (inRow == 0)
            continue;
        if (bandStart >= 0 && y > bandEnd + 7) {
            if (bands)
                std::printf("%d %d\n", bandStart, bandEnd);
            bandStart = -1;
        }
        if (bandStart < 0)
            bandStart = y;
        bandEnd = y;
    }
    if (bands && bandStart >= 0)
        std::printf("%d %d\n", bandStart, bandEnd);
    if (!bands)
        std::printf("%ld\n", count);
    return shown.isNull() ? 1 : 0;
}
