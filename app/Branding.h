#pragma once
// The product's own texts: its name, the notice that ends the window caption and the about box's
// copyright line, and the maker's addresses, all derived from the home page the build was
// configured with (a placeholder on the reserved .example domain unless a packager sets it), and
// the version the about box shows, the project's own.

#include "app/Homepage.h"
#include "app/Version.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace MyGame {

inline constexpr char ProductName[] = "Varnocle";
inline constexpr char CopyrightNotice[] = "(C) 2026 gli autori di Varnocle";
// The e-mail link is the home address with its WebPrefix replaced by the mailbox and its at sign.
inline constexpr char MailboxPrefix[] = "info@";
inline constexpr char FreewareNotice[] =
    "Varnocle \xE8 un programma freeware.\r\n"
    "Pu\xF2 essere copiato e distribuito liberamente,\r\n"
    "purch\xE9 gratuitamente e senza modifiche.";

// A dotted version written with four parts, missing ones as 0 ("1.0" is "1.0.0.0"); one with four
// or more parts stays as it is.
inline std::string FourPartVersion(std::string_view version)
{
    std::string text(version);
    for (auto parts = std::count(text.begin(), text.end(), '.') + 1; parts < 4; ++parts)
        text += ".0";
    return text;
}

// The version the about box shows: the project's, in four parts.
inline std::string ProductVersion()
{
    return FourPartVersion(ProjectVersion);
}

// "Varnocle (C) ...": the display name, one blank, the copyright notice.
inline std::string WindowCaption()
{
    return std::string(ProductName) + " " + CopyrightNotice;
}

// The help page: the home page, "/", the product name, ".asp".
inline std::string HelpAddress()
{
    return std::string(HomeAddress) + "/" + ProductName + ".asp";
}

} // namespace MyGame
