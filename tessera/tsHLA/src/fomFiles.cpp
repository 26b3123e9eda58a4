#include <tsHLA/fomFiles.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string programFolder() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    path[n] = '\0';
    return folderOf(path);
}

std::string libraryFolder() {
    Dl_info info;
    if (!dladdr(reinterpret_cast<void*>(&OxFindFomFile), &info) || !info.dli_fname) return std::string();
    return folderOf(info.dli_fname);
}

std::vector<std::string> folders() {
    std::vector<std::string> list;
    std::string program = programFolder();
    if (!program.empty()) list.push_back(program);
    std::string library = libraryFolder();
    if (!library.empty()) list.push_back(library + "/../share/lookout-remote/fom");
#ifdef OX_FOM_INSTALL_DIR
    list.push_back(OX_FOM_INSTALL_DIR);
#endif
    list.push_back(".");
#ifdef OX_FOM_SOURCE_DIR
    list.push_back(OX_FOM_SOURCE_DIR);  // a build that is not installed
#endif
    return list;
}

bool isFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string OxFindFomFile(const std::string& name) {
    if (name.empty()) return std::string();
    if (name.find('/') != std::string::npos) return isFile(name) ? name : std::string();
    for (const std::string& folder : folders())
        if (isFile(folder + "/" + name)) return folder + "/" + name;
    return std::string();
}

std::string OxFomSearchText() {
    std::string text;
    for (const std::string& folder : folders()) text += (text.empty() ? "" : ", ") + folder;
    return text;
}
