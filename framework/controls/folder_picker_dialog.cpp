/*
 * Shows the shell's common item dialog restricted to file-system folders, holding each COM
 * interface in a small owner that releases it at scope end. DoModal sets options, title and
 * starting folder, shows the dialog over the owner and keeps the chosen path as UTF-16;
 * GetPathName converts it to the ANSI code page afterwards.
 */
#include "framework/controls/folder_picker_dialog.h"

#include <shobjidl.h>

#include "framework/base/ansi_text.h"
#include "framework/base/module_state.h"
#include "framework/base/wnd.h"

namespace {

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
    // Hands out the address of the held pointer so creation calls can fill it as an out parameter.
    Interface** operator&() { return &m_p; }
    Interface* operator->() const { return m_p; }
    Interface* Get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    Interface* m_p = nullptr;
};

}  // namespace

CFolderPickerDialog::CFolderPickerDialog(LPCSTR lpszFolder, CWnd* pParentWnd)
    : m_strInitialFolder(lpszFolder), m_pParentWnd(pParentWnd) {}

INT_PTR CFolderPickerDialog::DoModal() {
    ComPtr<IFileOpenDialog> dialog;
    // This also fails, and so yields IDCANCEL, when COM has not been initialised on the calling
    // thread.
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                  reinterpret_cast<void**>(&dialog))))
        return IDCANCEL;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    if (!m_strTitle.IsEmpty())
        dialog->SetTitle(WideFromAnsi(m_strTitle.Str()).c_str());
    if (!m_strInitialFolder.IsEmpty()) {
        ComPtr<IShellItem> folder;
        // A path the shell cannot parse is skipped, leaving the dialog's own choice of starting
        // folder.
        if (SUCCEEDED(::SHCreateItemFromParsingName(WideFromAnsi(m_strInitialFolder.Str()).c_str(), nullptr,
                                                    IID_IShellItem, reinterpret_cast<void**>(&folder))))
            dialog->SetFolder(folder.Get());
    }
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    // Show reports the user cancelling as a failure, so a cancelled dialog also ends with
    // IDCANCEL.
    if (FAILED(dialog->Show(pOwner ? pOwner->m_hWnd : nullptr)))
        return IDCANCEL;
    ComPtr<IShellItem> chosen;
    PWSTR path = nullptr;
    if (FAILED(dialog->GetResult(&chosen)) || FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return IDCANCEL;
    // The shell allocates the path with the COM task allocator, so it is copied into the member
    // first and then freed with CoTaskMemFree.
    m_folder = path;
    ::CoTaskMemFree(path);
    return IDOK;
}

CString CFolderPickerDialog::GetPathName() const {
    return AnsiFromWide(m_folder);
}
