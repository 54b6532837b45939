// Which embedded face answers a request.
#include "platform/gdi/EmbeddedFaces.h"

#include <cctype>
#include <string>

namespace platform::gdi {

namespace {

constexpr EmbeddedFace kLiberationSans{"LiberationSans-Regular.ttf", "Liberation Sans", false};
constexpr EmbeddedFace kLiberationSansBold{"LiberationSans-Bold.ttf", "Liberation Sans", false};
constexpr EmbeddedFace kDejaVuSans{"DejaVuSans.ttf", "DejaVu Sans", false};
constexpr EmbeddedFace kDejaVuSansBold{"DejaVuSans-Bold.ttf", "DejaVu Sans", false};
constexpr EmbeddedFace kDejaVuSansMono{"DejaVuSansMono.ttf", "DejaVu Sans Mono", true};

struct Family {
    const char* key; // the name as fontconfig compares it: lower case, without blanks
    const EmbeddedFace* regular;
    const EmbeddedFace* bold;
};

constexpr Family kFamilies[] = {
    {"liberationsans", &kLiberationSans, &kLiberationSansBold},
    {"dejavusans", &kDejaVuSans, &kDejaVuSansBold},
    {"dejavusansmono", &kDejaVuSansMono, &kDejaVuSansMono},
};
constexpr Family kSansDefault = kFamilies[1];
constexpr Family kMonoDefault = kFamilies[2];

// Monospaced families that are not embedded: fontconfig's configuration takes them for monospace.
constexpr const char* kOtherMonoFamilies[] = {"liberationmono", "monospace"};

// fontconfig's weight scale puts regular at 80 and bold at 200 and converts 100..900 piecewise
// linearly; from 550 on a weight rounds to 140 or more and is nearer bold.
constexpr int kBoldFrom = 550;

std::string Key(std::string_view family)
{
    std::string key;
    for (unsigned char c : family) {
        if (!std::isspace(c))
            key += char(std::tolower(c));
    }
    return key;
}

} // namespace

const EmbeddedFace& EmbeddedFaceFor(std::string_view family, int weight, bool fixedPitch)
{
    const std::string key = Key(family);
    const Family* chosen = fixedPitch ? &kMonoDefault : &kSansDefault;
    for (const char* mono : kOtherMonoFamilies) {
        if (key == mono)
            chosen = &kMonoDefault;
    }
    for (const Family& f : kFamilies) {
        if (key == f.key)
            chosen = &f;
    }
    return weight >= kBoldFrom ? *chosen->bold : *chosen->regular;
}

} // namespace platform::gdi
