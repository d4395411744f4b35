// SPDX-License-Identifier: GPL-3.0-or-later

#include "analysis/shared_chain.h"

namespace vellora::analysis {

const BonusChain& SharedBonusChain() {
    static const OutcomeTables tables;
    static const BonusChain chain(tables);
    return chain;
}

}  // namespace vellora::analysis
