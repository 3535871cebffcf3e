/*
 * Gives a pool template its text form for messages and strips surrounding blanks from pool keys.
 */
#include "framework/pooling/ObjectPoolItem.h"

namespace VeskGames::ObjectPooling {

std::string ObjectPoolItem::ToString() const {
    if (!ObjectToPool) return FullTypeName<ObjectPoolItem>();
    return TemplateName + " (" + TypeName + ")" + "Key: " + Key;
}

std::string TrimKey(const std::string& key) {
    constexpr const char* blanks = " \t\r\n\v\f";
    auto begin = key.find_first_not_of(blanks);
    // A key of blanks alone becomes empty; inner blanks of other keys stay.
    if (begin == std::string::npos) return {};
    return key.substr(begin, key.find_last_not_of(blanks) - begin + 1);
}

} // namespace VeskGames::ObjectPooling
