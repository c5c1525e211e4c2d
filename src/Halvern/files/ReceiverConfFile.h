#pragma once
// "ReceiverConf.xml" of the program folder: root "doc", one "item" per receiving-card
// type with "type", "name", "beta" ("true" exactly marks a beta entry) and the eight
// version bytes "v1"-"v8". The list is emptied first; a missing or unreadable file,
// or another root, leaves it empty.

#include <filesystem>

class ReceiverTypeList;

class ReceiverConfFile {
public:
    static void LoadReceiverConf(const std::filesystem::path& programFolder, ReceiverTypeList& list);
};
