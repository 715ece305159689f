// libFuzzer target for the settings-file reader: any bytes must be read or refused, never
// crash, hang or leak. Whatever is read must write in both forms, and the xmldict form must
// read again (the plist form adds a nesting level, so input at the nesting limit may not).

#include "core/rcXMLDictionary.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fw::Dictionary dict;
    if (!rcXMLDictionary::LoadXML(dict, text))
        return 0;
    (void)rcXMLDictionary::ExportXMLString(dict, true);
    fw::Dictionary again;
    if (!rcXMLDictionary::LoadXML(again, rcXMLDictionary::ExportXMLString(dict, false)))
        std::abort();
    return 0;
}
