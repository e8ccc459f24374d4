// Entry text of imported dictionaries as the entry view can show it: markup (Pango, XDXF, HTML)
// turned into plain lines, entities decoded, tags dropped.
#pragma once

#include <cstdint>
#include <string>

enum class Markup {
    Plain,  // line breaks are the text's own
    Pango,  // tags dropped, entities decoded, line breaks the text's own
    Xdxf,   // as Pango; <br/> breaks a line, the <k> headword is left out, <tr> shows as [..]
    Html,   // white space collapses; <br>, paragraphs, list items and other blocks break lines;
            // scripts, styles and images are left out
};

// UTF-8 text to UTF-8 lines separated by '\n': each line trimmed, runs of spaces made one,
// tabs, no-break and other spaces made plain spaces, soft hyphens, zero-width and control
// characters dropped, empty lines left out.
std::string MarkupToText(const std::string& utf8, Markup markup);

bool IsValidUtf8(const std::string& text);
std::string Latin1ToUtf8(const std::string& text);
