// Two builds of one plug-in module loaded side by side.
#include "ModuleReport.h"

#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "support/InProcessHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Holds a module and the plug-in made from it for one scope. A failed load leaves the handle null,
// which the tests check before they go on.
struct LoadedModule {
    // RTLD_LOCAL keeps the module's symbols from serving libraries loaded later; RTLD_NOW makes an
    // unresolved symbol fail here and not at a later call.
    explicit LoadedModule(const char* path) : handle(::dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedModule()
    {
        // Release comes before dlclose, because the plug-in's code lies in the module and is gone
        // after unloading.
        if (plugin)
            plugin->Release();
        if (handle)
            ::dlclose(handle);
    }
    // Meant for one call per module: a second would overwrite the pointer, and the first plug-in
    // would not be released. Returns null when the module has no CreatePlugin.
    IBasePlugins* Create()
    {
        auto create = reinterpret_cast<CreatePluginFunction>(::dlsym(handle, "CreatePlugin"));
        plugin = create ? create() : nullptr;
        return plugin;
    }

    void* handle;
    IBasePlugins* plugin = nullptr;
};

TEST(ModuleIsolationTest, EachModuleKeepsItsOwnHostPointer)
{
    LoadedModule a(TEST_MODULE_A_PATH);
    LoadedModule b(TEST_MODULE_B_PATH);
    ASSERT_NE(a.handle, nullptr) << ::dlerror();
    ASSERT_NE(b.handle, nullptr) << ::dlerror();
    ASSERT_NE(a.Create(), nullptr);
    ASSERT_NE(b.Create(), nullptr);

    InProcessHost hostA, hostB, ownHost;
    // Set before the modules get their hosts, so that a SetHost that reached the program's own
    // pointer would show in the check below.
    SetPluginHost(&ownHost);
    a.plugin->SetHost(&hostA);
    b.plugin->SetHost(&hostB);
    // Each host knows only its own module's plug-in, under the class id that the query below asks
    // for.
    hostA.Register(a.plugin);
    hostB.Register(b.plugin);

    // Reached through the getters as another plug-in would reach them.
    auto* reportA = QueryPluginInterface<IModuleReport>(a.plugin->GetClsid(), IID_MODULE_REPORT, &hostA);
    auto* reportB = QueryPluginInterface<IModuleReport>(b.plugin->GetClsid(), IID_MODULE_REPORT, &hostB);
    ASSERT_NE(reportA, nullptr);
    ASSERT_NE(reportB, nullptr);
    EXPECT_EQ(reportA->ModuleHost(), &hostA);
    EXPECT_EQ(reportB->ModuleHost(), &hostB);
    EXPECT_EQ(GetPluginHost(), &ownHost) << "a module's SetHost reached the program's pointer";
    EXPECT_STREQ(reportA->ModuleName(), L"TestModuleA");
    EXPECT_STREQ(reportB->ModuleName(), L"TestModuleB");

    b.plugin->SetHost(&hostA);  // last call wins, in that module only
    EXPECT_EQ(reportB->ModuleHost(), &hostA);
    EXPECT_EQ(reportA->ModuleHost(), &hostA);
    // ownHost ends with this test, so the pointer to it must not stay behind.
    SetPluginHost(nullptr);
}

// The functions and data that the module's dynamic symbol table defines as global
// or weak, as "nm -D --defined-only" lists them without the linker's own markers
// (_edata, _end, __bss_start, which have no type).
std::set<std::string> ExportedSymbols(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    // A missing or too short file gives an empty set, which fails the comparison with the expected
    // name.
    if (bytes.size() < sizeof(Elf64_Ehdr))
        return names;
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    // Headers are found by the entry size the file states: with e_shoff 1000 and entries of 64
    // bytes, index 3 lies at 1192. Copying them out avoids reading through a misaligned pointer.
    const auto section = [&](size_t index) {
        Elf64_Shdr s;
        std::memcpy(&s, bytes.data() + header.e_shoff + index * header.e_shentsize, sizeof(s));
        return s;
    };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM)
            continue;
        // For a symbol table, sh_link is the index of the section that holds its names.
        const Elf64_Shdr strings = section(symbols.sh_link);
        for (size_t offset = 0; offset + sizeof(Elf64_Sym) <= symbols.sh_size; offset += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, bytes.data() + symbols.sh_offset + offset, sizeof(symbol));
            const int binding = ELF64_ST_BIND(symbol.st_info);
            const int type = ELF64_ST_TYPE(symbol.st_info);
            // Undefined entries are imports, and local ones cannot be bound from outside.
            if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK) ||
                type == STT_NOTYPE)
                continue;
            // st_name is an offset into the string section, where the name ends with a zero byte.
            names.insert(bytes.data() + strings.sh_offset + symbol.st_name);
        }
    }
    return names;
}

TEST(ModuleIsolationTest, OnlyCreatePluginIsExported)
{
    for (const char* path : {TEST_MODULE_A_PATH, TEST_MODULE_B_PATH}) {
        // Comparing whole sets catches an extra export as well as a missing one.
        EXPECT_EQ(ExportedSymbols(path), std::set<std::string> {"CreatePlugin"}) << path;
        LoadedModule module(path);
        ASSERT_NE(module.handle, nullptr) << ::dlerror();
        EXPECT_NE(::dlsym(module.handle, "CreatePlugin"), nullptr) << path;
        // The compiled C++ names of GetPluginHost and SetPluginHost. If modules exported them, the
        // loader could bind several modules to one copy and so to one host pointer.
        for (const char* symbol : {"_Z13GetPluginHostv", "_Z13SetPluginHostP11IPluginHost"})
            EXPECT_EQ(::dlsym(module.handle, symbol), nullptr) << path << " exports " << symbol;
    }
}

}  // namespace
