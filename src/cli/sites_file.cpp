// SPDX-License-Identifier: MIT
#include "cli/sites_file.h"

#include <toml++/toml.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace e7700::ctl {
namespace {

namespace fs = std::filesystem;

// One key of a table as the command line would give it: {"--baud", "2400"}; nothing for a
// switch set to false.
struct Setting {
    std::string key;
    int line = 0;
    // What the key adds to the command line: baud = 2400 gives {"--baud", "2400"}, and modem =
    // "9,5551" gives {"--modem", "--dial", "9P5551"}.
    std::vector<std::string> arguments;
    // Set by read_site on its copy of the defaults; it decides what drop_defaults_of_other_line
    // may remove.
    bool from_defaults = false;
};
using Settings = std::vector<Setting>;

// The settings of one kind of line only: [defaults] may hold both kinds for its sites, a site
// only those of its own line.
constexpr std::array<std::string_view, 4> kDirectOnly = {"baud", "data-bits", "stop-bits",
                                                         "parity"};
constexpr std::array<std::string_view, 4> kModemOnly = {"dial", "modem-init", "interface",
                                                        "dial-mode"};

bool calls_through_modem(const Settings& settings) {
    // A modem = false is present but has no arguments, so it counts as a direct line. That lets a
    // site turn off a modem = true from [defaults].
    return std::any_of(settings.begin(), settings.end(),
                       [](const Setting& s) { return s.key == "modem" && !s.arguments.empty(); });
}

// Drops what [defaults] says for the other kind of line than the site's.
void drop_defaults_of_other_line(Settings& settings) {
    // Needs the merged list, since the site's own modem key decides the kind of line. Only
    // inherited settings go: with a modem, a baud from [defaults] is dropped, while a baud in the
    // site's own table stays and reaches the parser.
    const auto& other = calls_through_modem(settings) ? kDirectOnly : kModemOnly;
    std::erase_if(settings, [&](const Setting& s) {
        return s.from_defaults && std::find(other.begin(), other.end(), s.key) != other.end();
    });
}

// A later setting of a key replaces an earlier one.
void merge(Settings& into, const Settings& from) {
    for (const Setting& s : from) {
        // The whole Setting is replaced, line number and from_defaults included, so an overridden
        // default counts as the site's own from then on.
        const auto same = std::find_if(into.begin(), into.end(),
                                       [&](const Setting& t) { return t.key == s.key; });
        if (same != into.end())
            *same = s;
        else
            into.push_back(s);
    }
}

// The modem's pause is a comma; the tool writes it P.
std::string pauses_as_p(std::string number) {
    std::replace(number.begin(), number.end(), ',', 'P');
    return number;
}

int line_of(const toml::node& node) {
    return static_cast<int>(node.source().begin.line);
}

bool before(const toml::node* a, const toml::node* b) {
    // The column decides between tables that start on the same line, as inline tables can.
    const auto& x = a->source().begin;
    const auto& y = b->source().begin;
    return x.line != y.line ? x.line < y.line : x.column < y.column;
}

// Parses the arguments as backup's settings would be parsed; false with CLI11's message,
// without the option's name in front, when they are refused.
bool parse_arguments(const Settings& settings, BackupSettings& out, std::string& error) {
    CLI::App app;
    // Called without a name this removes CLI11's built-in --help, which would otherwise be
    // accepted among the settings.
    app.set_help_flag();
    add_backup_settings(app, out);
    std::vector<std::string> arguments;
    for (const Setting& s : settings)
        arguments.insert(arguments.end(), s.arguments.begin(), s.arguments.end());
    std::reverse(arguments.begin(), arguments.end());  // CLI11 takes them last first
    try {
        // Parsing writes straight into out, so after a refusal it may be partly filled; both
        // callers then discard it.
        app.parse(arguments);
        return true;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return false;
    }
}

class SitesParser {
  public:
    SitesParser(const std::string& source, const fs::path& folder, const EnvironmentReader& getenv)
        : source_(source), folder_(folder), getenv_(getenv) {}

    std::optional<std::vector<Site>> parse(std::string_view text) {
        toml::table document;
        try {
            document = toml::parse(text, source_);
        } catch (const toml::parse_error& e) {
            fail(static_cast<int>(e.source().begin.line), "", e.description());
            return std::nullopt;
        }
        Settings defaults;
        const toml::table* sites = nullptr;
        // Sites are only noted in this loop and read after it, so that the defaults are complete
        // wherever [defaults] stands in the file.
        for (auto&& [key, node] : document) {
            if (key == "defaults") {
                if (!read_table(node, "defaults", defaults)) return std::nullopt;
            } else if (key == "site") {
                sites = node.as_table();
                if (sites == nullptr)
                    return fail(line_of(node), "site", "a table of sites, [site.NAME]");
            } else {
                return fail(line_of(node), key.str(), "unknown key");
            }
        }
        // The node pointers lead into document, which has to stay alive until the last site is
        // read.
        std::vector<std::pair<std::string, const toml::node*>> order;
        if (sites != nullptr)
            for (auto&& [key, node] : *sites) order.emplace_back(std::string(key.str()), &node);
        if (order.empty())
            return fail(1, "", "no sites: each is a table [site.NAME] with its line");
        // toml++ keeps a table's entries sorted by key, so the order of the file is restored from
        // the position of each node.
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return before(a.second, b.second); });
        std::vector<Site> result;
        for (const auto& [name, node] : order) {
            auto site = read_site(name, *node, defaults);
            // One bad site ends the whole parse; the sites read before it are not handed out.
            if (!site) return std::nullopt;
            result.push_back(std::move(*site));
        }
        return result;
    }

    std::string error;

  private:
    // Returns nullopt so that a function with any optional result can record the error and leave
    // in one statement; refused does the same for those that return bool.
    std::nullopt_t fail(int line, std::string_view key, std::string_view text) {
        error = source_ + ":" + std::to_string(line) + ": " + std::string(key) +
                (key.empty() ? "" : ": ") + std::string(text);
        return std::nullopt;
    }
    bool refused(int line, std::string_view key, std::string_view text) {
        fail(line, key, text);
        return false;
    }

    std::optional<Site> read_site(const std::string& name, const toml::node& node,
                                  const Settings& defaults) {
        const std::string path = "site." + name;
        const int line = line_of(node);
        // A quoted TOML key can hold any character, as in [site."a/b"], so the parser alone does
        // not keep such names out.
        if (!valid_site_name(name))
            return fail(line, path, "a site's name is letters, digits, '.', '_' and '-'");
        Settings own;
        if (!read_table(node, path, own)) return std::nullopt;
        // The order matters: the copies are marked first, then the site's own settings replace
        // them unmarked, and only then is the kind of line known and the unfitting defaults
        // dropped.
        Settings settings = defaults;
        for (Setting& s : settings) s.from_defaults = true;
        merge(settings, own);
        drop_defaults_of_other_line(settings);
        if (std::none_of(settings.begin(), settings.end(),
                         [](const Setting& s) { return s.key == "line"; }))
            return fail(line, path + ".line", "missing: every site needs its line");
        Site site;
        site.name = name;
        site.line = line;
        std::string why;
        // read_table tried each key alone; here the merged settings are parsed together, so a
        // conflict between two keys shows up only now and is reported at the site's table.
        if (!parse_arguments(settings, site.settings, why)) return fail(line, path, why);
        from_folder(site.settings.pbx.password_file);
        from_folder(site.settings.pbx.trace);
        auto plan = plan_connection(site.settings.pbx.line, std::nullopt, getenv_, why);
        if (!plan) return fail(line, path, without_dashes(why));
        site.plan = std::move(*plan);
        return site;
    }

    // The settings of a table, each checked on its own so that a refusal names its key.
    bool read_table(const toml::node& node, const std::string& path, Settings& out) {
        const toml::table* table = node.as_table();
        if (table == nullptr)
            return refused(line_of(node), path, "a table of settings, [" + path + "]");
        CLI::App probe;
        probe.set_help_flag();
        BackupSettings ignored;
        add_backup_settings(probe, ignored);
        for (auto&& [key, value] : *table) {
            const std::string name(key.str());
            const std::string where = path + "." + name;
            // Keys are looked up among the real options of a backup, so an option added by
            // add_backup_settings becomes a valid key here without further change. The probe
            // itself parses nothing.
            const CLI::Option* option = probe.get_option_no_throw("--" + name);
            if (option == nullptr) return refused(line_of(value), where, "unknown key");
            Setting setting{name, line_of(value), {}};
            std::string why;
            if (!arguments_for(*option, name, value, setting.arguments, why))
                return refused(setting.line, where, why);
            Settings alone = {setting};
            // Any key but line is tried together with "--line -", so that the check does not
            // depend on a line given elsewhere in the table or, in [defaults], perhaps not at all.
            if (name != "line") alone.insert(alone.begin(), {"line", 0, {"--line", "-"}});
            // Filled only to see whether the value is accepted, then thrown away; what is kept is
            // the setting with its arguments.
            BackupSettings checked;
            if (!parse_arguments(alone, checked, why))
                return refused(setting.line, where, without_option_name(why, name));
            out.push_back(std::move(setting));
        }
        return true;
    }

    static bool arguments_for(const CLI::Option& option, const std::string& name,
                              const toml::node& value, std::vector<std::string>& out,
                              std::string& error) {
        const std::string flag = "--" + name;
        // Has to come before the test for switches: modem is a switch, and a number to dial would
        // be refused there as neither true nor false.
        if (name == "modem" && value.is_string()) {
            out = {flag, "--dial", pauses_as_p(*value.value<std::string>())};
            return true;
        }
        // An option that expects a minimum of 0 values is treated as a switch and takes only true
        // or false.
        if (option.get_expected_min() == 0) {
            if (!value.is_boolean()) {
                error = name == "modem" ? "true, false or the number to dial" : "true or false";
                return false;
            }
            // For false the arguments stay empty, but read_table still records the setting, so
            // that merge can put it in place of a true from [defaults].
            if (*value.value<bool>()) out = {flag};
            return true;
        }
        if (value.is_string()) {
            std::string text = *value.value<std::string>();
            // Only a number to dial has its commas changed; in other texts, such as a comment,
            // they stay.
            out = {flag, name == "dial" ? pauses_as_p(text) : text};
            return true;
        }
        // The number is written out in decimal, so 0x10 arrives as "16". TOML allows no leading
        // zeros in a decimal integer, so a number to dial that starts with 0 must be given as a
        // text.
        if (value.is_integer()) {
            out = {flag, std::to_string(*value.value<std::int64_t>())};
            return true;
        }
        error = "takes a text or a whole number";
        return false;
    }

    // "--baud: 2401 not in {...}" as "2401 not in {...}".
    static std::string without_option_name(const std::string& text, const std::string& name) {
        const std::string prefix = "--" + name + ": ";
        // rfind from position 0 can match only at the start, so an option name further on in the
        // message is kept.
        return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
    }

    // The line's messages name the options; here the keys stand in their place.
    static std::string without_dashes(std::string text) {
        // The search goes on from where the dashes were, so every pair goes: "--modem needs
        // --dial" becomes "modem needs dial".
        for (auto at = text.find("--"); at != std::string::npos; at = text.find("--", at))
            text.erase(at, 2);
        return text;
    }

    void from_folder(std::optional<fs::path>& path) const {
        // Leaves an unset or absolute path alone. Paths from [defaults] pass through here too,
        // once they are merged into a site.
        if (path && path->is_relative()) *path = folder_ / *path;
    }

    std::string source_;
    fs::path folder_;
    // Held by reference, unlike the two copies above, so the reader must outlive the parser.
    const EnvironmentReader& getenv_;
};

}  // namespace

bool valid_site_name(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '_' || c == '-';
    });
}

std::optional<std::vector<Site>> parse_sites(std::string_view text, const std::string& source,
                                             const fs::path& folder,
                                             const EnvironmentReader& getenv, std::string& error) {
    SitesParser parser(source, folder, getenv);
    auto sites = parser.parse(text);
    // Written only on failure; after a success the caller's error keeps what it held.
    if (!sites) error = parser.error;
    return sites;
}

std::optional<std::vector<Site>> read_sites_file(const fs::path& path,
                                                 const EnvironmentReader& getenv,
                                                 std::string& error) {
    std::error_code ec;
    // The overloads with an error_code do not throw, so a path that cannot be examined ends in a
    // message as well.
    if (!fs::is_regular_file(path, ec)) {
        error = path.string() + (fs::exists(path, ec) ? ": not a regular file" : ": no such file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests the file's stream and not text: an empty file sets the fail bit of text only, and so
    // goes on to the parser, which reports that there are no sites. A file that did not open is
    // caught here.
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    // A bare name such as "sites.toml" has no parent path, so its relative paths start from the
    // current folder.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return parse_sites(text.str(), path.string(), folder, getenv, error);
}

}  // namespace e7700::ctl
