#pragma once

// The address handed to callers: ten NUL-terminated ANSI fields at fixed
// offsets, 6656 bytes in all. Callers and cardbridge rely on the layout.
struct TmAddressRecord {
    char Name[512];
    char Title[512];
    char Company[512];
    char Address1[1024];
    char Address2[1024];
    char Address3[1024];
    char Country[512];
    char Phone[512];
    char Fax[512];
    char Email[512];
};

static_assert(sizeof(TmAddressRecord) == 6656, "the record's size is fixed");
