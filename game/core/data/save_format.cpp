/*
 * Gives the .NET names of primitive types and of generic lists of them, and recognises such a list
 * name when a save is read. Writing needs the full name, while recognition compares only as far as
 * the element type.
 */
#include "game/data/save_format.h"

namespace Data::SaveFormat {
namespace {

constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[System.";

} // namespace

std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return "Boolean";
    case PrimitiveType::Int32:
        return "Int32";
    case PrimitiveType::Int64:
        return "Int64";
    case PrimitiveType::Single:
        return "Single";
    case PrimitiveType::Double:
        return "Double";
    default:
        return "?";
    }
}

std::string_view ListClassName(PrimitiveType element) {
    // The full names are string literals, so the returned views stay valid for good. Anything but
    // the three cases named gets the Single list.
    switch (element) {
    case PrimitiveType::Boolean:
        return "System.Collections.Generic.List`1[[System.Boolean, "
               "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    case PrimitiveType::Int32:
        return "System.Collections.Generic.List`1[[System.Int32, "
               "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    case PrimitiveType::Int64:
        return "System.Collections.Generic.List`1[[System.Int64, "
               "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    default:
        return "System.Collections.Generic.List`1[[System.Single, "
               "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    }
}

// Ignores the assembly part, so a list name with another mscorlib version is still accepted.
bool IsListClassName(std::string_view name, PrimitiveType element) {
    if (!name.starts_with(kListPrefix)) {
        return false;
    }
    name.remove_prefix(kListPrefix.size());
    const auto elementName = PrimitiveName(element);
    if (!name.starts_with(elementName)) {
        return false;
    }
    name.remove_prefix(elementName.size());
    // The element name must end here. "Int32, mscorlib" leaves ", mscorlib" and passes, while a
    // longer name that merely begins with "Int32" does not.
    return name.starts_with(",") || name.starts_with("]");
}

} // namespace Data::SaveFormat
