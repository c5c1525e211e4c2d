#include "platform/MappingFaultGuard.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace platform {

namespace {

// Every module that maps files holds a copy of this table and its own handler (the
// platform layer is linked into each); the handlers are chained, each passing on the
// faults outside its own ranges.
constexpr uintptr_t kNothingMissing = ~uintptr_t{0};

struct Slot {
    enum State : int { Free, Changing, Watched };
    std::atomic<int> state{Free};
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};  // the end of the range's last page
    std::atomic<uintptr_t> missingFrom{kNothingMissing};
};

Slot g_slots[128];
uintptr_t g_page = 4096;
struct sigaction g_previous {};

// Zero-filled pages over [from, end), in place of the file's; no allocation, no lock
// and no interposed library call, as it runs in the signal handler.
bool ZeroFill(uintptr_t from, uintptr_t end)
{
    const long mapped = ::syscall(SYS_mmap, from, end - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    return mapped == static_cast<long>(from);
}

void RecordMissing(Slot& slot, uintptr_t from)
{
    uintptr_t seen = slot.missingFrom.load(std::memory_order_relaxed);
    while (from < seen && !slot.missingFrom.compare_exchange_weak(seen, from, std::memory_order_release))
        ;
}

void PassOn(int signal, siginfo_t* info, void* context)
{
    if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
        g_previous.sa_sigaction(signal, info, context);
        return;
    }
    if ((g_previous.sa_flags & SA_SIGINFO) == 0 && g_previous.sa_handler != SIG_DFL &&
        g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
        return;
    }
    // The default action, as if no handler had been there: the signal, blocked while
    // it is handled, ends the process as soon as the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

extern "C" void OnBusError(int signal, siginfo_t* info, void* context)
{
    const int saved = errno;
    // Only a fault of the memory system (not a signal sent by a program) is ours.
    const uintptr_t address = info != nullptr && info->si_code > 0 ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    for (Slot& slot : g_slots) {
        if (address == 0 || slot.state.load(std::memory_order_acquire) != Slot::Watched)
            continue;
        const uintptr_t begin = slot.begin.load(std::memory_order_relaxed);
        const uintptr_t end = slot.end.load(std::memory_order_relaxed);
        if (address < begin || address >= end)
            continue;
        const uintptr_t from = address & ~(g_page - 1);
        if (ZeroFill(from, end)) {
            RecordMissing(slot, from - begin);
            errno = saved;
            return;
        }
        break;
    }
    errno = saved;
    PassOn(signal, info, context);
}

// Whether `address` lies in the program itself (the first object listed), which is
// never unloaded and which dlopen does not find by its path.
bool InProgram(uintptr_t address)
{
    struct Query {
        uintptr_t address;
        bool found;
    } query{address, false};
    ::dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* data) {
            auto* q = static_cast<Query*>(data);
            for (ElfW(Half) i = 0; i < object->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = object->dlpi_phdr[i];
                const uintptr_t start = object->dlpi_addr + segment.p_vaddr;
                if (segment.p_type == PT_LOAD && q->address >= start && q->address - start < segment.p_memsz)
                    q->found = true;
            }
            return 1;
        },
        &query);
    return query.found;
}

// The handler's code must outlive every mapping it guards and every handler chained
// behind it: the module that holds it is never unloaded once it is installed.
bool KeepThisModuleLoaded()
{
    const auto handler = reinterpret_cast<uintptr_t>(&OnBusError);
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(handler), &info) == 0 || info.dli_fname == nullptr)
        return false;
    return ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr || InProgram(handler);
}

bool Install()
{
    if (!KeepThisModuleLoaded())
        return false;
    g_page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    return ::sigaction(SIGBUS, &action, &g_previous) == 0;
}

bool ValidSlot(int slot) { return slot >= 0 && static_cast<size_t>(slot) < std::size(g_slots); }

}  // namespace

int MappingFaultGuard::Watch(const void* begin, size_t bytes)
{
    static const bool installed = Install();
    if (!installed || begin == nullptr || bytes == 0)
        return -1;
    for (size_t i = 0; i < std::size(g_slots); ++i) {
        Slot& slot = g_slots[i];
        int expected = Slot::Free;
        if (!slot.state.compare_exchange_strong(expected, Slot::Changing, std::memory_order_acquire))
            continue;
        const auto start = reinterpret_cast<uintptr_t>(begin);
        slot.begin.store(start, std::memory_order_relaxed);
        slot.end.store(start + ((bytes + g_page - 1) & ~(g_page - 1)), std::memory_order_relaxed);
        slot.missingFrom.store(kNothingMissing, std::memory_order_relaxed);
        slot.state.store(Slot::Watched, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

void MappingFaultGuard::Release(int slot)
{
    if (ValidSlot(slot))
        g_slots[slot].state.store(Slot::Free, std::memory_order_release);
}

std::optional<size_t> MappingFaultGuard::MissingFrom(int slot)
{
    if (!ValidSlot(slot))
        return std::nullopt;
    const uintptr_t from = g_slots[slot].missingFrom.load(std::memory_order_acquire);
    if (from == kNothingMissing)
        return std::nullopt;
    return static_cast<size_t>(from);
}

}  // namespace platform
