#include "sounds.h"
namespace vellora::assets {
bool WriteSounds(const QString&) {
    return true;
}
}  // namespace vellora::assets
