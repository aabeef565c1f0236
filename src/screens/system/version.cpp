// SPDX-License-Identifier: MIT
// Version: a unit that does not answer its probe keeps a blank text, without an error.
#include "screens/system/version.h"

#include <array>
#include <string>

#include "forms/tables/version.h"
#include "link/data_ops.h"

namespace e7700 {
namespace {

namespace layout = version_layout;

constexpr std::uint8_t kUnits[] = {0, 1};  // master, slave
constexpr int kTextFields[] = {layout::master_field, layout::slave_field};

// The reply's up to 16 characters, blank padded.
std::string version_text(Link& link, std::uint8_t unit) {
    std::string text(layout::text_width, ' ');
    if (probe_unit(link, unit) != TransactResult::accepted) return text;
    const auto data = reply_bytes(link);
    for (std::size_t i = 0; i < text.size() && i < data.size(); ++i)
        text[i] = static_cast<char>(data[i]);
    return text;
}

EntryResult read_versions(Link& link, TextCells& cells) {
    for (std::size_t u = 0; u < std::size(kUnits); ++u)
        cells.set(static_cast<std::size_t>(kTextFields[u]), version_text(link, kUnits[u]));
    return EntryResult::shown;
}

// The texts by the labels before them ("Master = [").
constexpr auto kFieldNames = [] {
    std::array<FieldName, 2> names{};
    names[layout::master_field] = name::setting("Master");
    names[layout::slave_field] = name::setting("Slave");
    return names;
}();

}  // namespace

constexpr DirectScreen version_direct_screen = direct_screen({
    .screen = version_screen,
    .shape = version_shape,
    .enter = read_versions,
    .cursor = DirectCursor::hidden,
    .field_names = kFieldNames,
});

}  // namespace e7700
