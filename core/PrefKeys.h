#pragma once
// Every settings key of the program, in one place, so each is always spelled the same way:
// the settings file is read back by key, and a key written under another spelling is lost.
//
// Windows keep their geometry under a prefix followed by the four geometry suffixes
// ("winMain" + "Top" is the key "winMainTop"). Viewer windows use the prefix of their position
// in the application's viewer list, so a viewer that moves up the list when another closes
// takes over the keys of its new position.

#include <QString>

namespace PrefKeys {

// Boolean: viewer windows follow each other.
inline const QString windowsSynched = QStringLiteral("windowsSynched");

// Geometry suffixes; Integer pixels each.
inline const QString Top = QStringLiteral("Top");
inline const QString Left = QStringLiteral("Left");
inline const QString Width = QStringLiteral("Width");
inline const QString Height = QStringLiteral("Height");

// Geometry prefixes of the controller window and the automatic-check window.
inline const QString winMain = QStringLiteral("winMain");
inline const QString winAutoCheck = QStringLiteral("winAutoCheck");

// Geometry prefix of viewer window `index` (0, 1, 2): "winViewer_0_".
inline QString winViewer(int index)
{
    return QStringLiteral("winViewer_") + QString::number(index) + QStringLiteral("_");
}

// Integer: what viewer window `index` shows, 0 PDF 1, 1 PDF 2, 2 the difference.
inline QString winViewerDisplayPDF(int index)
{
    return winViewer(index) + QStringLiteral("DisplayPDF");
}

// Integer: unit of measure, 0 points, 1 picas, 2 inches, 3 millimetres, 4 centimetres.
inline const QString uomIndex = QStringLiteral("uomIndex");

// The engine's comparison settings, in the order it writes them. Integers 0 to 255 for the
// difference colour's components; Integer page box; Double resolution factor; Double
// tolerance; Integer comparison mode.
inline const QString diffColorR = QStringLiteral("diffColorR");
inline const QString diffColorG = QStringLiteral("diffColorG");
inline const QString diffColorB = QStringLiteral("diffColorB");
inline const QString pdfBoxIndex = QStringLiteral("pdfBoxIndex");
inline const QString rasterFactor = QStringLiteral("rasterFactor");
inline const QString toleranceVal = QStringLiteral("toleranceVal");
inline const QString comparisonMode = QStringLiteral("comparisonMode");

} // namespace PrefKeys
