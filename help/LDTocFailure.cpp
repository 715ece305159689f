/*
 * Sorts a caught failure by rethrowing it, so the first handler that matches its type picks the
 * message.
 */
#include "help/LDTocFailure.h"

#include "framework/base/UnhandledException.h"
#include "framework/values/OutOfBoundsException.h"
#include "framework/xml/XmlException.h"
#include "help/LDBookLoader.h"

namespace LDTocFailure {

std::optional<QString> explanation(const std::exception_ptr& failure, Reader reader, int childIndex)
{
    using LDBookLoader::BookFile;
    try {
        std::rethrow_exception(failure);
    } catch (const fw::XmlException&) {
        return LDBookLoader::formatMessage(BookFile::TOC);
    } catch (const fw::NilObjectException&) {
        return LDBookLoader::locationMessage(BookFile::TOC);
    } catch (const fw::OutOfBoundsException&) {
        // For EntryWalk this handler ends without returning, and control leaves the try block for
        // the empty result below, just as after the catch-all.
        if (reader == Reader::Listing)
            return QStringLiteral("TOC Error: ") + QString::number(childIndex);
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace LDTocFailure
