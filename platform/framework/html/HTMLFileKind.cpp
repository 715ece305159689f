#include "framework/html/HTMLFileKind.h"

#include <QByteArray>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace fw {
namespace {

bool isOneOf(const QString& suffix, std::initializer_list<const char*> endings)
{
    for (const char* ending : endings) {
        if (suffix == QLatin1String(ending))
            return true;
    }
    return false;
}

} // namespace

HTMLFileKind::Kind HTMLFileKind::of(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty())
        return Other;
    if (isOneOf(suffix, {"html", "htm", "xhtml", "shtml"}))
        return Page;
    if (isOneOf(suffix, {"txt", "text"}))
        return Text;
    // Pictures are what the installed image plug-ins read, so a picture the view cannot
    // decode is reported as unreadable rather than shown as a blank page.
    if (QImageReader::supportedImageFormats().contains(suffix.toLatin1()))
        return Picture;
    if (isOneOf(suffix, {"mov", "mpeg", "mpg", "avi", "swf", "mp4", "m4v", "mkv", "webm"}))
        return Movie;
    if (isOneOf(suffix, {"mp3", "mp2", "aif", "aiff", "wav", "mid", "midi", "m4a", "ogg", "flac"}))
        return Sound;
    return Other;
}

} // namespace fw
