/*
 * Holds the ready-made functions that menu items assign and that functions read from a keyboard
 * are compared with. The rows are written as readable constants, and BuildTemplates turns them
 * into the byte form of a key's function the first time FunctionTemplates is called. A row's
 * position is its template index, which the assignment menu uses partly as plain numbers. A new
 * row therefore belongs at the end, together with a larger kTemplateCount; inserted elsewhere, it
 * would shift the meaning of the later indexes.
 */
#include "macro/FunctionTemplates.h"

#include <initializer_list>

namespace macro {
namespace {

// The longest rows, 37 and 38, use all nine places.
constexpr size_t kMaxTemplateEntries = 9;

// The caption is a single byte, so a text id above 255 does not fit; the largest one used here is
// 107.
struct TemplateRow {
    uint8_t type;
    uint8_t caption;
    uint8_t parameter;
    uint8_t count;
    std::array<uint16_t, kMaxTemplateEntries> entries;
};

// The count comes from the list itself and so cannot disagree with the entries. Places after the
// last entry stay 0 and are not copied into the template.
constexpr TemplateRow Row(uint8_t type, uint8_t caption, uint8_t parameter,
                          std::initializer_list<uint16_t> entries = {}) {
    TemplateRow row{type, caption, parameter, static_cast<uint8_t>(entries.size()), {}};
    size_t i = 0;
    // The table is constexpr, so a row with more than nine entries writes past the array during
    // constant evaluation and stops the build.
    for (const uint16_t e : entries) row.entries[i++] = e;
    return row;
}

// type, caption id, parameter, entries (MacroEvent words)
constexpr std::array<TemplateRow, kTemplateCount> kRows = {{
    Row(kMacro, 7, 1),            // 0 MacroManagement, MacroSelect
    Row(kKeyRepeat, 17, 0),       // 1 KeyboardRepeat
    Row(kMouseRepeat, 18, 0),     // 2 MouseBtnRepeat
    Row(kKeyCombination, 19, 0),  // 3 HotKey
    Row(kMouse, 13, 0, {0x2001}),
    Row(kMouse, 14, 0, {0x2002}),
    Row(kMouse, 15, 0, {0x2004}),
    Row(kMouse, 20, 0, {0x2008}),
    Row(kMouse, 21, 0, {0x2010}),
    Row(kMouse, 16, 2, {0x2001, 0xC014, 0x6001, 0xC014}),  // 9 double click
    Row(kMouse, 57, 0, {0x2080}),
    Row(kMouse, 58, 0, {0x2040}),
    Row(kMouse, 61, 0, {0x2001, 0x6001}),
    Row(kMouse, 59, 1, {0x2100}),
    Row(kMouse, 60, 1, {0x2F00}),
    Row(kMultimedia, 22, 0, {0x1183}),  // 15 MediaCenter
    Row(kMultimedia, 23, 0, {0x10B6}),
    Row(kMultimedia, 24, 0, {0x10B5}),
    Row(kMultimedia, 25, 0, {0x10CD}),
    Row(kMultimedia, 26, 0, {0x10B7}),
    Row(kMultimedia, 27, 0, {0x10E2}),
    Row(kMultimedia, 28, 0, {0x10E9}),
    Row(kMultimedia, 29, 0, {0x10EA}),
    Row(kEditing, 36, 0, {0x0100, 0x0006}),  // 23 Copy
    Row(kEditing, 37, 0, {0x0100, 0x001B}),
    Row(kEditing, 38, 0, {0x0100, 0x0011}),
    Row(kEditing, 39, 0, {0x0100, 0x0012}),
    Row(kEditing, 40, 0, {0x0100, 0x0019}),
    Row(kEditing, 41, 0, {0x0100, 0x0013}),
    Row(kEditing, 42, 0, {0x0100, 0x001C}),
    Row(kEditing, 43, 0, {0x0100, 0x0016}),
    Row(kEditing, 44, 0, {0x0100, 0x0004}),
    Row(kEditing, 45, 0, {0x0100, 0x001D}),
    Row(kSystem, 49, 0, {0x0100, 0x0009}),  // 33 Search
    Row(kSystem, 46, 0, {0x1194}),
    Row(kSystem, 47, 0, {0x1223}),
    Row(kSystem, 48, 1, {0x0400, 0x003D, 0xC00A, 0x403D, 0x4400}),
    Row(kSystem, 50, 1, {0x0400, 0x002C, 0xC00A, 0x402C, 0x4400, 0xC00A, 0x001B, 0xC00A, 0x401B}),
    Row(kSystem, 51, 1, {0x0400, 0x002C, 0xC00A, 0x402C, 0x4400, 0xC00A, 0x0011, 0xC00A, 0x4011}),
    Row(kSystem, 52, 0, {0x0800, 0x0007}),  // 39 Desktop
    Row(kSystem, 53, 0, {0x0800, 0x0015}),
    Row(kSystem, 63, 0, {0x1192}),
    Row(kSystem, 64, 0, {0x118A}),
    Row(kSystem, 65, 0, {0x122A}),
    Row(kSystem, 66, 0, {0x1225}),
    Row(kSystem, 67, 0, {0x1224}),
    Row(kSystem, 68, 0, {0x1226}),
    Row(kSystem, 69, 0, {0x1227}),
    Row(kSystem, 70, 0, {0x1221}),          // 48 WebSearch
    Row(kDeviceFunction, 30, 1, {0x3004}),  // 49 DpiCycle
    Row(kDeviceFunction, 31, 1, {0x3005}),
    Row(kDeviceFunction, 32, 1, {0x3006}),
    Row(kDeviceFunction, 33, 1, {0x3001}),
    Row(kDeviceFunction, 34, 1, {0x3002}),
    Row(kDeviceFunction, 35, 1, {0x3003}),
    Row(kDeviceFunction, 56, 1, {0x3007}),  // 55 Shift
    Row(kSystem, 77, 1),                    // 56 KeyDisabled
    Row(kSystem, 62, 0, {0x0800}),          // 57 WindowsKey
    Row(kSystem, 106, 0, {0x0400}),         // 58 Alt
    Row(kSystem, 105, 0, {0x0100}),         // 59 Ctrl
    Row(kSystem, 107, 0, {0x0200}),         // 60 Shift key
    Row(kDeviceFunction, 71, 1, {0x30F0}),  // 61 OpenDriver
    Row(kDeviceFunction, 73, 1, {0x30F1}),
    Row(kDeviceFunction, 74, 1, {0x30F2}),
    Row(kDeviceFunction, 75, 1, {0x30F3}),
    Row(kDeviceFunction, 76, 1, {0x3080}),   // 65 AssignLaunch
    Row(kDeviceFunction, 101, 1, {0x30C0}),  // 66 AssignString
}};

// The position in kRows carries over unchanged: kRows[23], Copy, becomes template 23.
std::array<FunctionTemplate, kTemplateCount> BuildTemplates() {
    std::array<FunctionTemplate, kTemplateCount> table{};
    for (size_t i = 0; i < kTemplateCount; ++i) {
        const TemplateRow& row = kRows[i];
        uint8_t* b = table[i].bytes.data();
        // This four-byte head of type, caption, parameter and count must agree with what
        // FunctionView reads, because Matches compares a template with a key's function through
        // the same accessors.
        b[0] = row.type;
        b[1] = row.caption;
        b[2] = row.parameter;
        b[3] = row.count;
        // Entries start at byte 4 and take two bytes each, so the four of row 9 fill bytes 4 to
        // 11. AssignText relies on this offset when it merges the buffer slot into the first
        // entry.
        for (size_t e = 0; e < row.count; ++e) WriteU16(b + 4 + 2 * e, row.entries[e]);
    }
    return table;
}

}  // namespace

const std::array<FunctionTemplate, kTemplateCount>& FunctionTemplates() {
    // A local static is initialised once, even when several threads make the first call, and lives
    // until the program ends. Callers may therefore keep references into the table, as
    // AssignFunction does with its template. Because kRows is a compile-time constant, the table
    // can also be built while other static objects are still being set up.
    static const std::array<FunctionTemplate, kTemplateCount> table = BuildTemplates();
    return table;
}

}  // namespace macro
