#include "IProgressHandler.h"

namespace IProgressHandler {
namespace {

// clang-format off
const QvClassDefinition kClass = {
    QV_CLASS_RECORD_VERSION, "IProgressHandler", nullptr, 0,
    nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0,
};
// clang-format on

} // namespace

const QvClassDefinition& classDefinition()
{
    return kClass;
}

} // namespace IProgressHandler
