#include "framework/controls/folder_picker_dialog.h"

#include <shobjidl.h>

#include "framework/base/module_state.h"
#include "framework/base/wnd.h"

namespace {

std::wstring WideFromAnsi(const CString& text) {
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), wide.data(), length);
    return wide;
}

// Releases a COM interface when it goes.
template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (m_p)
            m_p->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    Interface** operator&() { return &m_p; }
    Interface* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    Interface* m_p = nullptr;
};

}  // namespace

CFolderPickerDialog::CFolderPickerDialog(LPCSTR lpszFolder, CWnd* pParentWnd)
    : m_strInitialFolder(lpszFolder), m_pParentWnd(pParentWnd) {}

INT_PTR CFolderPickerDialog::DoModal() {
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                  reinterpret_cast<void**>(&dialog))))
        return IDCANCEL;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    if (!m_strTitle.IsEmpty())
        dialog->SetTitle(WideFromAnsi(m_strTitle).c_str());
    if (!m_strInitialFolder.IsEmpty()) {
        ComPtr<IShellItem> folder;
        if (SUCCEEDED(::SHCreateItemFromParsingName(WideFromAnsi(m_strInitialFolder).c_str(), nullptr,
                                                    IID_IShellItem, reinterpret_cast<void**>(&folder))))
            dialog->SetFolder(folder.operator->());
    }
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (FAILED(dialog->Show(pOwner ? pOwner->m_hWnd : nullptr)))
        return IDCANCEL;
    ComPtr<IShellItem> chosen;
    PWSTR path = nullptr;
    if (FAILED(dialog->GetResult(&chosen)) || FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return IDCANCEL;
    m_folder = path;
    ::CoTaskMemFree(path);
    return IDOK;
}

CString CFolderPickerDialog::GetPathName() const {
    const int size = static_cast<int>(m_folder.size());
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, m_folder.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_ACP, 0, m_folder.data(), size, narrow.data(), bytes, nullptr, nullptr);
    return CString(std::move(narrow));
}
