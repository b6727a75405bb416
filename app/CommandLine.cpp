/*
 * Turns argv into an Options and decides whether the program goes on. CLI11 writes most values
 * straight into the caller's Options; those that need more parsing, or where given and not given
 * must differ, land in locals and are copied over after the parse. ParseCommandLine returns
 * nothing to carry on, or an exit code once it has printed what there is to say. The main help
 * comes from a formatter that relies on GroupOptions having put the options into groups.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

#include "app/DeviceProfiles.h"
#include "engine/platform/AppInfo.h"

namespace app {

namespace {
// Writes the outputs only on success, so a bad text leaves the size as it was. "1080x1920"
// converts three fields: 1080, the letter x and 1920. "1080" converts just one and fails, as does
// a zero on either side.
bool ParseSize(const std::string& text, int& width, int& height) {
    unsigned w = 0, h = 0;
    char x = 0;
    if (std::sscanf(text.c_str(), "%u%c%u", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w == 0 || h == 0) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The order is left, top, right, bottom: "0,80,0,40" insets the top by 80 and the bottom by 40.
// Values are checked and stored in turn, so after a false result out may be partly changed and
// must not be used; ParseCommandLine stops there.
bool ParseInsets(const std::string& text, std::array<float, 4>& out) {
    float v[4];
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3]) != 4) return false;
    for (int i = 0; i < 4; ++i) {
        if (v[i] < 0) return false;
        out[i] = v[i];
    }
    return true;
}

// GNU layout: the usage line first, then what the program is, the options in their groups,
// and the exit status at the end.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        if (mode == CLI::AppFormatMode::Sub) return CLI::Formatter::make_help(app, name, mode);
        // The groups in the order their first options were added, the information flags last.
        std::vector<std::string> groups = app->get_groups();
        // CLI11 adds --help when the App is constructed, so its group would otherwise come first.
        // The stable partition moves that group to the end and keeps the order of the others.
        std::stable_partition(groups.begin(), groups.end(), [](const std::string& g) { return g != "Information"; });
        std::string out = "Usage: " + name + " [OPTION]...\n" + "  or:  " + name +
                          " export --format csv [--profile-name NAME] FILE\n" + make_description(app);
        for (const std::string& group : groups) {
            // Positional arguments are left out of the groups. A group with an empty name is
            // CLI11's way to hide options, so it gets no section either.
            auto options = app->get_options(
                [&group](const CLI::Option* o) { return o->get_group() == group && o->nonpositional(); });
            if (!group.empty() && !options.empty()) out += make_group(group, false, options);
        }
        return out + "\n" + make_footer(app);
    }
};

// Each option's group in --help and the name of its value; the manual page lists them the same way.
void GroupOptions(CLI::App& cli) {
    struct Entry {
        const char* name;
        const char* group;
        const char* value;
    };
    static const Entry entries[] = {
        {"--headless", "Running", ""},         {"--automation", "Running", ""},
        {"--frames", "Running", "N"},          {"--seed", "Running", "N"},
        {"--scene", "Running", "NAME"},        {"--sheet", "Running", "CODE"},
        {"--screenshot", "Running", "FILE"},   {"--dev", "Running", ""},
        {"--size", "Window", "WxH"},           {"--safe-area", "Window", "L,T,R,B"},
        {"--device", "Window", "NAME"},        {"--software", "Window", ""},
        {"--reduce-motion", "Window", ""},
        {"--profile", "Files", "DIR"},         {"--content", "Files", "DIR"},
        {"--feedback-url", "Feedback", "URL"}, {"--feedback-ca", "Feedback", "FILE"},
        {"--list-scenes", "Information", ""},  {"--list-devices", "Information", ""},
        {"--help", "Information", ""},         {"--version", "Information", ""},
    };
    // check_lname compares names without their dashes, hence the step of two characters: "--seed"
    // is looked up as "seed". An option missing from the table stays in CLI11's default group, so
    // a new option needs an entry here to appear under the right heading. An empty value leaves
    // the type name untouched.
    for (CLI::Option* option : cli.get_options()) {
        for (const Entry& e : entries) {
            if (!option->check_lname(e.name + 2)) continue;
            option->group(e.group);
            if (*e.value) option->type_name(e.value);
        }
    }
}

const char* const kHelpFooter =
    "export writes every answer of every profile (or of NAME's) to FILE, and one line per fact\n"
    "to FILE with -facts before its extension (class.csv: class-facts.csv); --profile DIR\n"
    "names the data folder to read. factsprint export --help has its options.\n\n"
    "Exit status: 0 when all went well, 2 for a bad command line (also an unknown scene, sheet,\n"
    "device or profile name), 3 when there is no display, 4 when no window can be opened, 5 when\n"
    "the screenshot or an export file cannot be written, 6 when the progress cannot be read.\n"
    "The manual page factsprint(6) has the details.";
}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
    CLI::App cli{"Fact Sprint: a maths-facts practice game", "factsprint"};
    cli.set_version_flag("--version", engine::AppInfo::Current().version);
    cli.add_flag("--headless", options.headless, "Run with no window and no sound, at a fixed time step");
    cli.add_flag("--automation", options.automation, "Read JSON commands on standard input (see docs/automation.md)");
    cli.add_flag("--dev", options.dev, "Development run: analytics events are logged, not recorded; layout files reload when changed");
    cli.add_flag("--software", options.software, "Use the software renderer");
    cli.add_flag("--reduce-motion", options.reduceMotion, "Turn decorative motion off (the settings panel keeps it off for good)");
    cli.add_option("--frames", options.frames, "Stop after this many frames (0: run until quit)");
    std::uint32_t seed = 0;
    auto seedOpt = cli.add_option("--seed", seed, "Fix the random source");
    cli.add_option("--profile", options.profile, "Keep preferences and data in this folder");
    cli.add_option("--scene", options.scene, "Start in this scene");
    cli.add_option("--sheet", options.sheet, "Start straight into the round of the sheet with this code");
    cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file on exit");
    cli.add_option("--content", options.content, "Read the game's content from this folder");
    std::string size, insets;
    cli.add_option("--size", size, "Window size in pixels, WIDTHxHEIGHT (default 1280x720)");
    cli.add_option("--safe-area", insets, "Inset the safe area by L,T,R,B pixels, as a phone's notch does");
    cli.add_flag("--list-scenes", options.listScenes, "Print the scene names and exit");
    std::string device;
    bool listDevices = false;
    cli.add_option("--device", device, "Look like this device: window size, safe area, pixel density (--list-devices)");
    cli.add_flag("--list-devices", listDevices, "Print the device profiles and exit");
    std::string feedbackUrl;
    auto feedbackUrlOpt = cli.add_option("--feedback-url", feedbackUrl,
                                         "Base address of the feedback service (https; http only to this machine)");
    cli.add_option("--feedback-ca", options.feedbackCa, "Trust this PEM CA bundle for the feedback service");
    ExportRequest exportRequest;
    CLI::App* exportCommand = cli.add_subcommand("export", "Write the recorded answers and a summary per fact for teachers");
    exportCommand->add_option("--format", exportRequest.format, "File format (csv, the only one)")
        ->check(CLI::IsMember({"csv"}));
    exportCommand->add_option("--profile-name", exportRequest.profileName, "Only this profile (default: every profile)");
    // Required only within export; a plain run of the game is not asked for it.
    exportCommand->add_option("FILE", exportRequest.file, "The file of answers; the facts go beside it")->required();
    // --profile DIR may come after the word export as well.
    exportCommand->fallthrough();
    // Set after export was added. A subcommand copies its parent's formatter when it is created,
    // so "export --help" keeps CLI11's own layout, which shows the FILE argument; moving this line
    // above add_subcommand would change that.
    cli.formatter(std::make_shared<HelpFormatter>());
    cli.footer(kHelpFooter);
    // Has to follow the last option added to the main command, as it only changes options that
    // already exist. The options of export belong to the subcommand and are not touched.
    GroupOptions(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with their own exit code 0.
        if (e.get_exit_code() == 0) return cli.exit(e);
        // The message may hold line breaks; they become spaces so that the complaint stays on one
        // line. CLI11's own error number is replaced by 2, the code the help footer promises for a
        // bad command line.
        std::string what = e.what();
        for (char& c : what)
            if (c == '\n') c = ' ';
        std::fprintf(stderr, "factsprint: %s (factsprint --help lists the options)\n", what.c_str());
        return 2;
    }
    // Asks whether the option was given, not what its value is: --seed 0 fixes the random source
    // with 0, while no --seed leaves the optional empty.
    if (*seedOpt) options.seed = seed;
    // Filled in only when the word export was given, so a set exportRequest is the sign to export
    // instead of play.
    if (exportCommand->parsed()) options.exportRequest = exportRequest;
    if (*feedbackUrlOpt) options.feedbackUrl = feedbackUrl;
    // Comes after the parse, so a bad option elsewhere on the line still ends with 2.
    // --list-scenes, in contrast, is only recorded in options for the caller to act on.
    if (listDevices) {
        std::fputs(DescribeDeviceProfiles().c_str(), stdout);
        return 0;
    }
    // A device first, so --size and --safe-area can change one of its values.
    if (!device.empty()) {
        const DeviceProfile* profile = FindDeviceProfile(device);
        if (!profile) {
            std::fprintf(stderr, "factsprint: there is no device called \"%s\" (--list-devices shows them)\n", device.c_str());
            return 2;
        }
        // With --device phone-portrait --size 800x600 this sets 1170x2532, insets 0,141,0,102 and
        // 460 dpi; the size is then replaced by 800x600 and the rest stays.
        ApplyDeviceProfile(*profile, options);
    }
    // An empty text skips the parse and keeps the device's size, or the default when there is no
    // device.
    if (!size.empty() && !ParseSize(size, options.width, options.height)) {
        std::fprintf(stderr, "factsprint: --size wants WIDTHxHEIGHT, such as 1080x1920\n");
        return 2;
    }
    if (!insets.empty() && !ParseInsets(insets, options.safeArea)) {
        std::fprintf(stderr, "factsprint: --safe-area wants four pixel insets L,T,R,B, such as 0,80,0,40\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
