// The document type's shell registration, written under a scratch key in
// place of the classes root.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/shell/shell_registration.h"

namespace {

// Each test writes its rows beneath this key under HKEY_CURRENT_USER. SetUp and TearDown both
// delete it, so a run starts empty even if an earlier run left rows behind.
constexpr char kScratch[] = "Software\\Varnelle Test Classes";

// Both names are the same text, so these tests cannot tell which of the first two fields names the
// type key and which gives its default value; the third is the extension key read below.
ShellFileType VarnelleType() {
    return ShellFileType{"Varnelle.Document", "Varnelle.Document", ".vrnl"};
}

// Gives each test an open handle to an empty scratch key, plus helpers that read and seed string
// values relative to it.
class ShellRegistrationTest : public ::testing::Test {
protected:
    // Deleting first makes RegCreateKeyExA open a fresh, empty key. ASSERT_EQ stops the test when
    // that fails, since every later read and write goes through m_hRoot.
    void SetUp() override {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kScratch);
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kScratch, 0, nullptr, 0,
                                                   KEY_ALL_ACCESS, nullptr, &m_hRoot, nullptr));
    }
    // The handle is closed before the deletes; their failures are ignored.
    void TearDown() override {
        ::RegCloseKey(m_hRoot);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kScratch);
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kScratch);
    }

    // A string value's bytes without the NUL; nothing when missing.
    std::optional<std::string> Value(const char* key, const char* name = nullptr) const {
        // Keys are opened relative to the scratch root, so a missing key reads as nullopt.
        HKEY hKey = nullptr;
        if (::RegOpenKeyExA(m_hRoot, key, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return std::nullopt;
        // A value longer than this buffer makes RegQueryValueExA fail with ERROR_MORE_DATA, which
        // also comes back as nullopt.
        char data[512] = {};
        DWORD size = sizeof data;
        DWORD type = 0;
        // A null name reads the key's default value.
        LONG status = ::RegQueryValueExA(hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
        ::RegCloseKey(hKey);
        // A value of any type other than REG_SZ counts as missing.
        if (status != ERROR_SUCCESS || type != REG_SZ)
            return std::nullopt;
        // The size includes the terminating NUL, so "abc" stored with its NUL has size 4 and gives
        // "abc". An empty string stored as a single NUL gives size 1 and "".
        return std::string(data, size > 0 ? size - 1 : 0);
    }

    // RegSetValueA creates the key if it is missing; the tests use this to seed an extension key
    // before Register runs.
    void SetDefault(const char* key, const char* value) {
        ::RegSetValueA(m_hRoot, key, REG_SZ, value, static_cast<DWORD>(std::string(value).size()));
    }

    HKEY m_hRoot = nullptr;
};

// A short path with no space appears bare in every row.
TEST_F(ShellRegistrationTest, WritesEveryRowWithTheProgramPathAsGiven) {
    CShellRegistration registration(m_hRoot);
    EXPECT_TRUE(registration.Register(VarnelleType(), "C:\\PROGRA~1\\VARNELLE.EXE"));
    EXPECT_EQ("Varnelle.Document", Value("Varnelle.Document"));
    EXPECT_EQ("C:\\PROGRA~1\\VARNELLE.EXE,1", Value("Varnelle.Document\\DefaultIcon"));
    // The quoted %1 keeps a document path that contains spaces as one argument.
    EXPECT_EQ("C:\\PROGRA~1\\VARNELLE.EXE \"%1\"", Value("Varnelle.Document\\shell\\open\\command"));
    EXPECT_EQ("C:\\PROGRA~1\\VARNELLE.EXE /p \"%1\"", Value("Varnelle.Document\\shell\\print\\command"));
    EXPECT_EQ("C:\\PROGRA~1\\VARNELLE.EXE /pt \"%1\" \"%2\" \"%3\" \"%4\"",
              Value("Varnelle.Document\\shell\\printto\\command"));
    EXPECT_EQ("Varnelle.Document", Value(".vrnl"));
    // ShellNew must hold NullFile as an empty string, not leave it absent; the last check requires
    // that no ddeexec key is written.
    EXPECT_EQ("", Value(".vrnl\\ShellNew", "NullFile"));
    EXPECT_EQ(std::nullopt, Value("Varnelle.Document\\shell\\open\\ddeexec"));
}

TEST_F(ShellRegistrationTest, AProgramPathWithASpaceIsQuotedInEveryCommand) {
    CShellRegistration registration(m_hRoot);
    EXPECT_TRUE(registration.Register(VarnelleType(), "C:\\Program Files\\Varnelle.exe"));
    const std::string quoted = "\"C:\\Program Files\\Varnelle.exe\"";
    EXPECT_EQ(quoted + ",1", Value("Varnelle.Document\\DefaultIcon"));
    EXPECT_EQ(quoted + " \"%1\"", Value("Varnelle.Document\\shell\\open\\command"));
    EXPECT_EQ(quoted + " /p \"%1\"", Value("Varnelle.Document\\shell\\print\\command"));
    EXPECT_EQ(quoted + " /pt \"%1\" \"%2\" \"%3\" \"%4\"",
              Value("Varnelle.Document\\shell\\printto\\command"));
}

// The extension is taken when its key is missing, has an empty default, or already names this
// type. When it names another type, that value stays, ShellNew is not written, and Register still
// returns true.
TEST_F(ShellRegistrationTest, TheExtensionIsTakenOnlyWhenFreeOrAlreadyOurs) {
    struct Case {
        const char* existing;  // null: no key
        const char* expected;
        bool shellNewWritten;
    };
    const Case cases[] = {
        {nullptr, "Varnelle.Document", true},
        {"", "Varnelle.Document", true},
        {"Varnelle.Document", "Varnelle.Document", true},
        {"txtfile", "txtfile", false},
    };
    // Each case starts with no .vrnl key, so rows from the previous case cannot decide the result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing ? c.existing : "(none)");
        ::RegDeleteTreeA(m_hRoot, ".vrnl");
        ::RegDeleteKeyA(m_hRoot, ".vrnl");
        // A null entry leaves the key absent; "" creates the key with an empty default value.
        if (c.existing)
            SetDefault(".vrnl", c.existing);
        CShellRegistration registration(m_hRoot);
        EXPECT_TRUE(registration.Register(VarnelleType(), "C:\\V.EXE"));
        EXPECT_EQ(c.expected, Value(".vrnl"));
        EXPECT_EQ(c.shellNewWritten, Value(".vrnl\\ShellNew", "NullFile").has_value());
    }
}

// A registration whose nth write fails, as a key without write access would.
class FailingRegistration : public CShellRegistration {
public:
    FailingRegistration(HKEY hRoot, int failingWrite) : CShellRegistration(hRoot), m_failingWrite(failingWrite) {}
    // The key of each write that is passed on, in call order. The failing write is not recorded.
    std::vector<std::string> keysWritten;

protected:
    // Counts every call starting at 1. The call whose count equals m_failingWrite returns FALSE
    // without writing; every other call is recorded and forwarded.
    BOOL SetValue(LPCSTR lpszKey, LPCSTR lpszValueName, LPCSTR lpszValue) override {
        if (++m_writes == m_failingWrite)
            return FALSE;
        keysWritten.emplace_back(lpszKey);
        return CShellRegistration::SetValue(lpszKey, lpszValueName, lpszValue);
    }

private:
    // A 1-based call number; a value never reached means no write fails.
    int m_failingWrite;
    int m_writes = 0;
};

// With failing = 3, only the type key and DefaultIcon are recorded and Register returns FALSE.
// This proves the rows are written in allKeys order and that nothing is written after the failure.
TEST_F(ShellRegistrationTest, TheFirstFailingWriteEndsTheRegistrationSilently) {
    // The order Register must write in. Its seven entries match the loop bound below.
    const std::vector<std::string> allKeys = {
        "Varnelle.Document",
        "Varnelle.Document\\DefaultIcon",
        "Varnelle.Document\\shell\\open\\command",
        "Varnelle.Document\\shell\\print\\command",
        "Varnelle.Document\\shell\\printto\\command",
        ".vrnl",
        ".vrnl\\ShellNew",
    };
    for (int failing = 1; failing <= 7; ++failing) {
        SCOPED_TRACE(failing);
        FailingRegistration registration(m_hRoot, failing);
        BOOL result = registration.Register(VarnelleType(), "C:\\V.EXE");
        std::vector<std::string> expected(allKeys.begin(), allKeys.begin() + (failing - 1));
        // A failure on the seventh write, the ShellNew row, still returns TRUE.
        if (failing == 7)  // the last row's failure is ignored
            EXPECT_TRUE(result);
        else
            EXPECT_FALSE(result);
        EXPECT_EQ(expected, registration.keysWritten);
    }
}

// A path is wrapped in quotes only when it contains a space; an 8.3 path stays bare.
TEST(ShellCommandPathTest, OnlyAPathWithASpaceIsQuoted) {
    EXPECT_EQ("C:\\VARNEL~1\\VARNELLE.EXE", CShellRegistration::CommandPath("C:\\VARNEL~1\\VARNELLE.EXE"));
    EXPECT_EQ("\"C:\\My Tools\\Varnelle.exe\"", CShellRegistration::CommandPath("C:\\My Tools\\Varnelle.exe"));
}

}  // namespace
