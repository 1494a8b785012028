/*
 * Compares a target with each IgnoreTag entry; an empty list spares nothing, and TargetTag plays
 * no part.
 */
#include "game/combat/DamageBase.h"

#include <algorithm>

bool DamageBase::DoDamageCheck(const engine::GameObject& target) const {
    return std::none_of(IgnoreTag.begin(), IgnoreTag.end(),
                        [&](const std::string& tag) { return target.compareTag(tag); });
}
