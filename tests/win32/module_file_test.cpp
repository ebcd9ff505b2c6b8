// Both modules, and the tools, as files: what their PE headers promise a host (address
// space layout randomisation, no executable data, no SEH handler), what they
// import, and what their symbols show of how they were built (a stack
// protector whose guard the module's own entry seeds; nothing that throws,
// catches or hands its frames to a runtime DLL). The files beside the
// program are the linked ones, symbols and all; the zip ships them stripped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/plugin_under_test.h"

namespace {

// A PE file's bytes and the parts of it the tests read.
class PeFile {
public:
    explicit PeFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        bytes_.resize(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes_.data()),
                static_cast<std::streamsize>(bytes_.size()));
        if (bytes_.size() < sizeof(IMAGE_DOS_HEADER)) return;
        const auto* dos = At<IMAGE_DOS_HEADER>(0);
        nt_ = At<IMAGE_NT_HEADERS32>(dos->e_lfanew);
        if (nt_ == nullptr || nt_->Signature != IMAGE_NT_SIGNATURE) {
            nt_ = nullptr;
            return;
        }
        const auto* first = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
            reinterpret_cast<const uint8_t*>(&nt_->OptionalHeader) +
            nt_->FileHeader.SizeOfOptionalHeader);
        sections_.assign(first, first + nt_->FileHeader.NumberOfSections);
    }

    bool valid() const { return nt_ != nullptr; }
    const IMAGE_NT_HEADERS32& nt() const { return *nt_; }

    const std::vector<IMAGE_SECTION_HEADER>& Sections() const { return sections_; }

    // The file offset of a relative virtual address; kNowhere if no section
    // holds it.
    static constexpr size_t kNowhere = SIZE_MAX;
    size_t Offset(uint32_t rva) const {
        for (const IMAGE_SECTION_HEADER& s : Sections()) {
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData)
                return rva - s.VirtualAddress + s.PointerToRawData;
        }
        return kNowhere;
    }
    const char* Text(uint32_t rva) const {
        const size_t at = Offset(rva);
        return at >= bytes_.size() ? "" : reinterpret_cast<const char*>(&bytes_[at]);
    }

    // Each imported DLL's name, in upper case, with the names it imports.
    std::map<std::string, std::set<std::string>> Imports() const {
        std::map<std::string, std::set<std::string>> imports;
        const IMAGE_DATA_DIRECTORY& directory =
            nt_->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(Offset(directory.VirtualAddress));
             entry != nullptr && entry->Name != 0; ++entry) {
            std::string dll = Text(entry->Name);
            std::transform(dll.begin(), dll.end(), dll.begin(), ::toupper);
            std::set<std::string>& names = imports[dll];
            for (auto* thunk = At<IMAGE_THUNK_DATA32>(Offset(entry->OriginalFirstThunk));
                 thunk != nullptr && thunk->u1.AddressOfData != 0; ++thunk) {
                if (!IMAGE_SNAP_BY_ORDINAL32(thunk->u1.Ordinal))
                    names.insert(Text(thunk->u1.AddressOfData + 2));  // past the hint
            }
        }
        return imports;
    }

    // The COFF symbol table that the linker leaves in an unstripped image:
    // each name with its relative virtual address.
    std::map<std::string, uint32_t> Symbols() const {
        std::map<std::string, uint32_t> symbols;
        const IMAGE_FILE_HEADER& header = nt_->FileHeader;
        const size_t table = header.PointerToSymbolTable;
        const size_t strings = table + header.NumberOfSymbols * size_t{IMAGE_SIZEOF_SYMBOL};
        if (table == 0 || strings > bytes_.size()) return symbols;
        const std::vector<IMAGE_SECTION_HEADER>& sections = Sections();
        for (DWORD i = 0; i < header.NumberOfSymbols; ++i) {
            const auto* symbol = At<IMAGE_SYMBOL>(table + i * size_t{IMAGE_SIZEOF_SYMBOL});
            const std::string name =
                symbol->N.Name.Short != 0
                    ? std::string(reinterpret_cast<const char*>(symbol->N.ShortName),
                                  strnlen(reinterpret_cast<const char*>(symbol->N.ShortName), 8))
                    : std::string(
                          reinterpret_cast<const char*>(&bytes_[strings + symbol->N.Name.Long]));
            const int section = symbol->SectionNumber;
            if (section > 0 && section <= static_cast<int>(sections.size()))
                symbols[name] = sections[section - 1].VirtualAddress + symbol->Value;
            i += symbol->NumberOfAuxSymbols;
        }
        return symbols;
    }

    // How often `pattern` occurs in the executable sections; a 0xFF in
    // `mask` keeps a byte, a 0x00 lets any byte pass (as for a register).
    int CodeCount(const std::vector<uint8_t>& pattern, const std::vector<uint8_t>& mask) const {
        int count = 0;
        for (const IMAGE_SECTION_HEADER& s : Sections()) {
            if (!(s.Characteristics & IMAGE_SCN_MEM_EXECUTE)) continue;
            const size_t end = s.PointerToRawData + s.SizeOfRawData;
            for (size_t at = s.PointerToRawData; at + pattern.size() <= end; ++at) {
                size_t i = 0;
                while (i < pattern.size() && (bytes_[at + i] & mask[i]) == pattern[i]) ++i;
                count += i == pattern.size();
            }
        }
        return count;
    }

private:
    template <typename T>
    const T* At(size_t offset) const {
        return offset >= bytes_.size() || bytes_.size() - offset < sizeof(T)
                   ? nullptr
                   : reinterpret_cast<const T*>(&bytes_[offset]);
    }

    std::vector<uint8_t> bytes_;
    const IMAGE_NT_HEADERS32* nt_ = nullptr;
    std::vector<IMAGE_SECTION_HEADER> sections_;
};

struct Module {
    const char* file;
    std::set<std::string> imports;
};
const Module kModules[] = {
    {"Pixaloom.dll", {"GDI32.DLL", "KERNEL32.DLL", "MSVCRT.DLL", "USER32.DLL"}},
    {"PixaloomImage.dll", {"GDI32.DLL", "KERNEL32.DLL", "MSVCRT.DLL", "OLE32.DLL", "USER32.DLL"}},
};

void PrintTo(const Module& module, std::ostream* out) { *out << module.file; }

class ModuleFileTest : public testing::TestWithParam<Module> {
protected:
    void SetUp() override { ASSERT_TRUE(pe_.valid()) << GetParam().file; }
    const PeFile pe_{ProgramFolder() + GetParam().file};
};

TEST_P(ModuleFileTest, HeadersPromiseRandomLayoutNoExecutableDataAndNoSehHandler) {
    const WORD flags = pe_.nt().OptionalHeader.DllCharacteristics;
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE);
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_NX_COMPAT);
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_NO_SEH);
    for (const IMAGE_SECTION_HEADER& s : pe_.Sections()) {
        EXPECT_FALSE((s.Characteristics & IMAGE_SCN_MEM_WRITE) &&
                     (s.Characteristics & IMAGE_SCN_MEM_EXECUTE))
            << std::string(reinterpret_cast<const char*>(s.Name), 8);
    }
    // What NO_SEH promises: no code makes an SEH frame, which links itself
    // in at fs:[0] (mov fs:[0], eax; mov fs:[0], reg; push fs:[0]).
    EXPECT_EQ(0, pe_.CodeCount({0x64, 0xA3, 0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(0, pe_.CodeCount({0x64, 0x89, 0x05, 0, 0, 0, 0},
                               {0xFF, 0xFF, 0xC7, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(0, pe_.CodeCount({0x64, 0xFF, 0x35, 0, 0, 0, 0},
                               {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// System DLLs only, and none of them asked to load another at start (the
// compiler's start files would load a libgcc DLL the host has, to hand it the
// module's frames).
TEST_P(ModuleFileTest, ImportsExactlyItsSystemDllsAndLoadsNothing) {
    const std::map<std::string, std::set<std::string>> imports = pe_.Imports();
    std::set<std::string> dlls;
    for (const auto& entry : imports) dlls.insert(entry.first);
    EXPECT_EQ(dlls, GetParam().imports);
    for (const char* loader : {"LoadLibraryA", "LoadLibraryW", "LoadLibraryExA", "LoadLibraryExW"})
        EXPECT_EQ(0u, imports.at("KERNEL32.DLL").count(loader)) << loader;
}

TEST_P(ModuleFileTest, StackGuardSeededByItsEntryAndNothingThatUnwinds) {
    const std::map<std::string, uint32_t> symbols = pe_.Symbols();
    ASSERT_FALSE(symbols.empty()) << "no symbol table";
    ASSERT_EQ(1u, symbols.count("___stack_chk_guard"));
    ASSERT_EQ(1u, symbols.count("_PixaloomModuleEntry@12"));
    EXPECT_EQ(pe_.nt().OptionalHeader.AddressOfEntryPoint, symbols.at("_PixaloomModuleEntry@12"));
    // Protected functions read the guard at its linked address.
    const uint32_t guard = pe_.nt().OptionalHeader.ImageBase + symbols.at("___stack_chk_guard");
    const std::vector<uint8_t> address = {
        static_cast<uint8_t>(guard), static_cast<uint8_t>(guard >> 8),
        static_cast<uint8_t>(guard >> 16), static_cast<uint8_t>(guard >> 24)};
    EXPECT_GT(pe_.CodeCount(address, {0xFF, 0xFF, 0xFF, 0xFF}), 10);
    for (const char* unwinding :
         {"___cxa_throw", "___cxa_begin_catch", "__Unwind_RaiseException", "__Unwind_Resume",
          "___register_frame_info", "___gcc_register_frame", "__Znwj", "__Znaj"})
        EXPECT_EQ(0u, symbols.count(unwinding)) << unwinding;
}

// The tools import system DLLs that the loader takes from the system folder
// alone (KnownDLLs): a DLL of another name dropped beside them never runs in
// them. OLE32.DLL reads image files as the image module reads them.
TEST(ToolFileTest, ToolsImportOnlyKnownDlls) {
    const std::set<std::string> known = {"GDI32.DLL", "KERNEL32.DLL", "MSVCRT.DLL", "OLE32.DLL",
                                         "USER32.DLL"};
    for (const char* tool : {"PixaloomConsole.exe", "PixaloomSpy.exe"}) {
        const PeFile pe(ProgramFolder() + tool);
        ASSERT_TRUE(pe.valid()) << tool;
        for (const auto& entry : pe.Imports()) EXPECT_EQ(1u, known.count(entry.first)) << tool;
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleFileTest, testing::ValuesIn(kModules),
                         [](const testing::TestParamInfo<Module>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
