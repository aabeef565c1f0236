// SPDX-License-Identifier: MIT
// The sites file: the sites in the file's order, [defaults] under each site's own settings,
// the forms a value may take, and one error naming the file, line and key for anything the
// file should not hold.
#include <gtest/gtest.h>

#include "cli/sites_file.h"
#include "support/temp_dir.h"

namespace e7700::ctl {
namespace {

// Feeds TOML texts to parse_sites, or files to read_sites_file, and checks the sites that come out
// or the one error text. A site carries both its merged settings and the connection plan made from
// them, so the tests look at the two side by side. The environment here answers nothing, which
// leaves port names to their built-in devices.
EnvironmentReader no_environment() {
    return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

// The file name given here is what errors begin with, and the directory is where relative paths
// start: "site.pw" becomes /etc/e7700/site.pw.
std::optional<std::vector<Site>> parse(std::string_view text, std::string* error = nullptr) {
    std::string ignored;
    return parse_sites(text, "sites.toml", "/etc/e7700", no_environment(),
                       error ? *error : ignored);
}

// The number as the modem is sent it (the form's field keeps its blanks).
std::string dial_number(const Site& site) {
    const std::string& text = site.plan.call.dial_text;
    // Cuts at the first blank. Text without a blank is returned whole, since substr accepts npos
    // as a length.
    return text.substr(0, text.find(' '));
}

TEST(SitesFile, SitesComeInTheFilesOrderWithTheirDefaultsBeneath) {
    std::string error;
    const auto good = parse(R"(
[defaults]
password-file = "site.pw"
comment = "NIGHTLY"
parity = "even"

[site.zulu]
line = "tcp:ts1.example.net:4001"
baud = 1200
trace = "/var/log/zulu.trace"

[site.alpha]
line = "COM2"
parity = "none"
password-file = "/root/alpha.pw"

[site."m.o_d-e.m"]
line = "COM1"
modem = "0,5551234"
interface = "v22"
)",
                            &error);
    ASSERT_TRUE(good) << error;
    // The size is asserted first because the sites are then reached by index, without a bounds
    // check.
    ASSERT_EQ(good->size(), 3u);
    const Site& zulu = (*good)[0];
    EXPECT_EQ(zulu.name, "zulu");
    EXPECT_EQ(zulu.plan.address, "tcp:ts1.example.net:4001");
    EXPECT_EQ(zulu.plan.serial.line.baud, 1200u);
    EXPECT_EQ(zulu.plan.serial.line.parity, Parity::even);  // from [defaults]
    EXPECT_EQ(zulu.settings.comment, "NIGHTLY");
    EXPECT_EQ(zulu.settings.pbx.password_file, "/etc/e7700/site.pw");  // beside the file
    EXPECT_EQ(zulu.settings.pbx.trace, "/var/log/zulu.trace");
    EXPECT_EQ(zulu.line, 7);

    const Site& alpha = (*good)[1];
    EXPECT_EQ(alpha.name, "alpha");
    EXPECT_EQ(alpha.plan.address, "/dev/ttyS1");
    EXPECT_EQ(alpha.plan.serial.line.baud, 9600u);  // E7700COM.DAT plays no part
    // alpha replaces two of the defaults with its own values: none for the parity and an absolute
    // path for the password file, which is kept as written.
    EXPECT_EQ(alpha.plan.serial.line.parity, Parity::none);
    EXPECT_EQ(alpha.settings.pbx.password_file, "/root/alpha.pw");
    // The trace was set in zulu alone and must not carry over to the site after it.
    EXPECT_FALSE(alpha.settings.pbx.trace);

    const Site& modem = (*good)[2];
    EXPECT_EQ(modem.name, "m.o_d-e.m");
    // A text as the value of modem does two things at once: it switches the modem on and gives the
    // number to dial.
    EXPECT_TRUE(modem.plan.modem);
    EXPECT_EQ(dial_number(modem), "0,5551234");
    EXPECT_EQ(modem.plan.call.interface, ModemInterface::ccitt_v22);
}

TEST(SitesFile, TheExampleFileReads) {
    std::string error;
    // The example is found relative to the fixtures directory, a string literal set at build time,
    // so the test does not depend on the working directory.
    const auto sites = read_sites_file(std::string(E7700_FIXTURES) + "/../../examples/sites.toml",
                                       no_environment(), error);
    ASSERT_TRUE(sites) << error;
    ASSERT_EQ(sites->size(), 3u);
    EXPECT_EQ((*sites)[1].name, "branch-7");
    EXPECT_TRUE((*sites)[1].plan.modem);
    EXPECT_EQ((*sites)[1].settings.pbx.password_file, "/etc/e7700/branch-7.pw");
}

TEST(SitesFile, ASwitchIsTrueOrFalseAndModemTrueTakesItsDial) {
    std::string error;
    // Site a inherits both the switch and the number. Site b turns only the modem off, and the
    // inherited number must then be passed over, although a dial without a modem in the site's own
    // table is refused in the cases below.
    const auto sites = parse(R"(
[defaults]
modem = true
dial = "9P123"
[site.a]
line = "COM1"
[site.b]
line = "COM1"
modem = false
)",
                             &error);
    ASSERT_TRUE(sites) << error;
    EXPECT_TRUE((*sites)[0].plan.modem);
    EXPECT_EQ(dial_number((*sites)[0]), "9,123");
    EXPECT_FALSE((*sites)[1].plan.modem);
}

TEST(SitesFile, EachRefusalNamesTheFileTheLineAndTheKey) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[site.a]\nline = \"COM1\"\ncolour = \"red\"\n",
         "sites.toml:3: site.a.colour: unknown key"},
        {"[defaults]\nline = \"COM1\"\nhelp = true\n[site.a]\n",
         "sites.toml:3: defaults.help: unknown key"},
        {"title = \"x\"\n[site.a]\nline = \"COM1\"\n", "sites.toml:1: title: unknown key"},
        {"[site.a]\nbaud = 2400\n", "sites.toml:1: site.a.line: missing"},
        {"[site.a]\nline = \"COM1\"\nbaud = 2401\n", "sites.toml:3: site.a.baud: 2401 not in"},
        {"[site.a]\nline = \"COM1\"\nbaud = \"fast\"\n", "sites.toml:3: site.a.baud:"},
        {"[site.a]\nline = \"COM1\"\nparity = \"purple\"\n", "sites.toml:3: site.a.parity:"},
        {"[site.a]\nline = \"COM1\"\nbaud = 9600.0\n",
         "sites.toml:3: site.a.baud: takes a text or a whole number"},
        {"[site.a]\nline = \"COM1\"\nmodem = 1\n",
         "sites.toml:3: site.a.modem: true, false or the number to dial"},
        {"[site.a]\nline = \"COM1\"\ncomment = \"{nightly}\"\n",
         "sites.toml:3: site.a.comment: takes up to 30"},
        {"[site.a]\nline = \"COM1\"\nmodem = \"555-CALL\"\n", "sites.toml:3: site.a.modem:"},
        {"[site.\"a b\"]\nline = \"COM1\"\n", "sites.toml:1: site.a b: a site's name is"},
        {"[site.a]\nline = \"COM1\"\nbaud = 2400\nmodem = \"5551234\"\n",
         "sites.toml:1: site.a: a modem line runs at its interface's speed"},
        {"[site.a]\nline = \"COM1\"\ndial = \"5551234\"\n", "sites.toml:1: site.a: dial,"},
        {"[site.a]\nline = \"COM1\"\nparity = \"space\"\n",
         "sites.toml:1: site.a: 8 data bits take neither"},
        {"site = 5\n", "sites.toml:1: site: a table of sites"},
        {"[defaults]\n[site]\na = 1\n", "sites.toml:3: site.a: a table of settings"},
        {"[site.a]\nline = \"COM1\"\n[site.a]\n", "sites.toml:3:"},  // TOML's own error
        {"[site.a\nline = \"COM1\"\n", "sites.toml:1:"},
        {"[defaults]\nline = \"COM1\"\n", "sites.toml:1: no sites"},
        {"", "sites.toml:1: no sites"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, &error)) << c.text;
        // rfind with position 0 can match only at the very start, so the listed texts are prefixes
        // and the rest of a message may change freely.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\ngave: " << error;
    }
}

TEST(SitesFile, AFileThatCannotBeReadIsNamed) {
    testing::TempDir dir;
    std::string error;
    EXPECT_FALSE(read_sites_file(dir / "none.toml", no_environment(), error));
    EXPECT_EQ(error, (dir / "none.toml").string() + ": no such file");
    // The directory exists but is not a file, so it gets a message of its own. Both messages are
    // compared whole and have no line number, as no text was read.
    EXPECT_FALSE(read_sites_file(dir.path(), no_environment(), error));
    EXPECT_EQ(error, dir.path().string() + ": not a regular file");
}

}  // namespace
}  // namespace e7700::ctl
