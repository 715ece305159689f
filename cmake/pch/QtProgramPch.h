// Headers nearly every source of the program's libraries reads through the framework's
// headers; precompiled once per build (cmake/QuorvexPch.cmake).
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
