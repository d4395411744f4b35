#include "help_page.h"
namespace vellora::assets {
bool WriteHelpPage(const QString&, const QImage&) {
    return true;
}
}  // namespace vellora::assets
