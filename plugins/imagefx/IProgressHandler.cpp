#include "IProgressHandler.h"

namespace IProgressHandler {
namespace {

const QvClassDefinition kClass = {
    QV_CLASS_RECORD_VERSION, "IProgressHandler", nullptr, 0,
    nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0,
};

} // namespace

const QvClassDefinition& classDefinition()
{
    return kClass;
}

} // namespace IProgressHandler
