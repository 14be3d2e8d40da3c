// SPDX-License-Identifier: MIT
// x11_frame_probe: starts a program, times how long until its first frame is
// on screen, reads its resident memory then, and optionally times real keys
// (XTest) until the picture changes, with the CPU time the program's threads
// ran per key (key_cpu_us: press, paint and release; a thread that ends
// during the keys takes its share with it). Prints one JSON object.
//
//   x11_frame_probe --area X,Y,W,H --expect frame|white [--keys N]
//                   [--watch X,Y,W,H] [--setup "KEYS"]
//                   [--class NAME] [--client W,H] -- PROGRAM [ARGS...]
//
// AREA is the watched rectangle in the program's window. "frame" waits for a
// black one-pixel border with white inside (Kubik's cleared picture),
// "white" for a white area (the yardstick). Run it under an X server whose
// background is black (Xvfb -br), so an unpainted window never matches.
// WATCH (default AREA) is where a key's change is looked for: a smaller one
// is grabbed faster, so the latency is resolved more finely.
// KEYS are keysym names, a "*N" suffix repeating one and "shift+" holding
// Shift; they run once before the N timed keys (Right, Left, Right, …).
//
// The window is the program's own viewable top-level one (_NET_WM_PID).
// Wine runs a Windows program in a process of its own, not the one started
// here: --class NAME takes the viewable top-level window whose WM_CLASS
// names NAME instead (wine's is the .exe's name), and that window's process
// is the one whose memory is read and which is ended at the end. Without a
// window manager wine draws the window's frame itself, inside the X
// window: --client W,H puts AREA and WATCH in a W x H client area at the
// bottom of the window, centred across (the frame as thick left, right and
// below), and points at its middle before the keys, since wine gives the
// focus to the window under the pointer.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>

#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& Why)
{
    std::fprintf(stderr, "x11_frame_probe: %s\n", Why.c_str());
    std::exit(1);
}

double MsSince(Clock::time_point Start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
}

void Pause(int Microseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(Microseconds));
}

// Windows come and go while we look; a vanished one is no error here.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

struct TArea {
    int X = 0, Y = 0, W = 0, H = 0;
};

struct TProbe {
    Display* Dpy = nullptr;
    pid_t Child = 0;
    Window Win = 0;
    int OriginX = 0, OriginY = 0;
    std::string ClassName; // find the window by WM_CLASS rather than by process

    long PidOf(Window W) const
    {
        static const Atom netWmPid = XInternAtom(Dpy, "_NET_WM_PID", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(Dpy, W, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data) ==
                Success &&
            data && count == 1 && format == 32)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    bool HasClass(Window W) const
    {
        XClassHint hint{};
        if (!XGetClassHint(Dpy, W, &hint))
            return false;
        const bool named = (hint.res_name && ClassName == hint.res_name) ||
                           (hint.res_class && ClassName == hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
        return named;
    }

    // The child's (or the named class's) viewable top-level window, or 0.
    Window Find() const
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (!XQueryTree(Dpy, DefaultRootWindow(Dpy), &root, &parent, &children, &count))
            return 0;
        for (unsigned int k = 0; k < count && !found; ++k) {
            XWindowAttributes attributes;
            if ((ClassName.empty() ? PidOf(children[k]) == Child : HasClass(children[k])) &&
                XGetWindowAttributes(Dpy, children[k], &attributes) &&
                attributes.map_state == IsViewable && attributes.width > 1)
                found = children[k];
        }
        if (children)
            XFree(children);
        return found;
    }

    // Shared memory for the grabs when the server offers it, one image per
    // size grabbed: a grab is then one request and no copy through the socket.
    struct TShared {
        int W = 0, H = 0;
        XImage* Image = nullptr;
        XShmSegmentInfo Segment{};
    };
    std::list<TShared> Shared; // each image points at its segment: never moved
    bool UseShm = false;
    double GrabMs = 0;
    long Grabs = 0;

    void Release()
    {
        for (TShared& s : Shared) {
            XShmDetach(Dpy, &s.Segment);
            shmdt(s.Segment.shmaddr);
            s.Image->data = nullptr; // not ours to free: the segment
            XDestroyImage(s.Image);
        }
        Shared.clear();
    }

    XImage* SharedImage(int W, int H)
    {
        for (const TShared& s : Shared)
            if (s.W == W && s.H == H)
                return s.Image;
        if (!UseShm)
            return nullptr;
        TShared& s = Shared.emplace_back();
        s.W = W;
        s.H = H;
        const int screen = DefaultScreen(Dpy);
        s.Image = XShmCreateImage(Dpy, DefaultVisual(Dpy, screen), static_cast<unsigned>(DefaultDepth(Dpy, screen)),
                                  ZPixmap, nullptr, &s.Segment, static_cast<unsigned>(W), static_cast<unsigned>(H));
        if (!s.Image) {
            Shared.pop_back();
            UseShm = false;
            return nullptr;
        }
        s.Segment.shmid =
            shmget(IPC_PRIVATE, static_cast<std::size_t>(s.Image->bytes_per_line) * s.Image->height, IPC_CREAT | 0600);
        s.Segment.shmaddr = s.Image->data = static_cast<char*>(shmat(s.Segment.shmid, nullptr, 0));
        s.Segment.readOnly = False;
        const bool attached = s.Segment.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(Dpy, &s.Segment);
        XSync(Dpy, False);
        shmctl(s.Segment.shmid, IPC_RMID, nullptr); // freed when both sides detach
        if (!attached) {
            s.Image->data = nullptr;
            XDestroyImage(s.Image);
            Shared.pop_back();
            UseShm = false;
            return nullptr;
        }
        return s.Image;
    }

    // The pixels of Area as 0xRRGGBB, row by row, as the screen shows them.
    bool Grab(const TArea& Area, std::vector<std::uint32_t>& Pixels)
    {
        const auto start = Clock::now();
        XImage* image = SharedImage(Area.W, Area.H);
        const bool shared = image != nullptr;
        if (shared) {
            if (!XShmGetImage(Dpy, DefaultRootWindow(Dpy), image, OriginX + Area.X, OriginY + Area.Y, AllPlanes))
                return false;
        } else {
            image = XGetImage(Dpy, DefaultRootWindow(Dpy), OriginX + Area.X, OriginY + Area.Y,
                              static_cast<unsigned>(Area.W), static_cast<unsigned>(Area.H), AllPlanes, ZPixmap);
            if (!image)
                return false;
        }
        Pixels.resize(static_cast<std::size_t>(Area.W) * Area.H);
        for (int y = 0; y < Area.H; ++y) {
            std::uint32_t* out = Pixels.data() + static_cast<std::size_t>(y) * Area.W;
            if (image->bits_per_pixel == 32) {
                std::memcpy(out, image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                            static_cast<std::size_t>(Area.W) * 4);
                for (int x = 0; x < Area.W; ++x)
                    out[x] &= 0xFFFFFFu;
            } else {
                for (int x = 0; x < Area.W; ++x)
                    out[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
            }
        }
        if (!shared)
            XDestroyImage(image);
        GrabMs += MsSince(start);
        ++Grabs;
        return true;
    }

    void Key(const std::string& Name, bool Shift) const
    {
        const KeySym sym = XStringToKeysym(Name.c_str());
        if (sym == NoSymbol)
            Fail("unknown key " + Name);
        const KeyCode code = XKeysymToKeycode(Dpy, sym);
        const KeyCode shift = XKeysymToKeycode(Dpy, XK_Shift_L);
        if (Shift)
            XTestFakeKeyEvent(Dpy, shift, True, CurrentTime);
        XTestFakeKeyEvent(Dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(Dpy, code, False, CurrentTime);
        if (Shift)
            XTestFakeKeyEvent(Dpy, shift, False, CurrentTime);
        XFlush(Dpy);
    }
};

bool Matches(const std::vector<std::uint32_t>& P, const TArea& A, bool Frame)
{
    const auto at = [&](int x, int y) { return P[static_cast<std::size_t>(y) * A.W + x]; };
    const unsigned long edge = Frame ? 0x000000u : 0xFFFFFFu;
    const int r = A.W - 1, b = A.H - 1;
    return at(0, 0) == edge && at(r, 0) == edge && at(0, b) == edge && at(r, b) == edge && at(1, 1) == 0xFFFFFFu &&
           at(r - 1, 1) == 0xFFFFFFu && at(1, b - 1) == 0xFFFFFFu && at(r - 1, b - 1) == 0xFFFFFFu;
}

// The CPU time all of Pid's threads have run, in nanoseconds (the
// scheduler's own count, finer than the clock ticks of /proc/PID/stat).
long long CpuNs(pid_t Pid)
{
    const std::string tasks = "/proc/" + std::to_string(Pid) + "/task/";
    long long total = 0;
    std::error_code failed; // a process that is gone has spent nothing more
    for (const auto& task : std::filesystem::directory_iterator(tasks, failed)) {
        std::ifstream stat(task.path() / "schedstat");
        long long ns = 0;
        if (stat >> ns)
            total += ns;
    }
    return total;
}

long ResidentKiB(pid_t Pid)
{
    std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

TArea ParseArea(const char* Text)
{
    TArea a;
    if (std::sscanf(Text, "%d,%d,%d,%d", &a.X, &a.Y, &a.W, &a.H) != 4 || a.W < 3 || a.H < 3)
        Fail(std::string("bad --area '") + Text + "'");
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    TArea area, watch;
    bool haveWatch = false, haveClient = false;
    int clientW = 0, clientH = 0;
    std::string className;
    bool frame = true, haveArea = false;
    int keys = 0;
    std::string setup;
    int k = 1;
    for (; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--") {
            ++k;
            break;
        }
        if (k + 1 >= argc)
            Fail(arg + " lacks its value");
        if (arg == "--area") {
            area = ParseArea(argv[++k]);
            haveArea = true;
        } else if (arg == "--watch") {
            watch = ParseArea(argv[++k]);
            haveWatch = true;
        } else if (arg == "--expect") {
            const std::string e = argv[++k];
            if (e != "frame" && e != "white")
                Fail("--expect is frame or white");
            frame = e == "frame";
        } else if (arg == "--keys") {
            keys = std::atoi(argv[++k]);
        } else if (arg == "--setup") {
            setup = argv[++k];
        } else if (arg == "--class") {
            className = argv[++k];
        } else if (arg == "--client") {
            if (std::sscanf(argv[++k], "%d,%d", &clientW, &clientH) != 2 || clientW < 1 || clientH < 1)
                Fail(std::string("bad --client '") + argv[k] + "'");
            haveClient = true;
        } else {
            Fail("unknown argument " + arg);
        }
    }
    if (!haveArea || k >= argc)
        Fail("usage: x11_frame_probe --area X,Y,W,H --expect frame|white [--keys N] [--setup KEYS] "
             "[--class NAME] [--client W,H] -- PROGRAM");

    if (!haveWatch)
        watch = area;
    TProbe probe;
    probe.ClassName = className;
    probe.Dpy = XOpenDisplay(nullptr);
    if (!probe.Dpy)
        Fail("cannot open the display");
    XSetErrorHandler(IgnoreErrors);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(probe.Dpy, &event, &error, &major, &minor))
        Fail("the X server has no XTEST");

    const auto started = Clock::now();
    probe.Child = fork();
    if (probe.Child < 0)
        Fail("fork failed");
    if (probe.Child == 0) {
        execvp(argv[k], argv + k);
        std::perror("x11_frame_probe: exec");
        _exit(127);
    }
    pid_t owner = 0; // the window's process when it is not the child
    const auto stop = [&] {
        if (owner > 0)
            kill(owner, SIGTERM);
        kill(probe.Child, SIGTERM);
        waitpid(probe.Child, nullptr, 0);
    };
    const auto gone = [&] { return waitpid(probe.Child, nullptr, WNOHANG) == probe.Child; };

    constexpr double Limit = 30000;
    std::vector<std::uint32_t> pixels;
    while (!(probe.Win = probe.Find())) {
        if (gone())
            Fail(std::string(argv[k]) + " ended before showing a window");
        if (MsSince(started) > Limit)
            Fail("no window within 30 s");
        Pause(200);
    }
    Window child = 0;
    XTranslateCoordinates(probe.Dpy, probe.Win, DefaultRootWindow(probe.Dpy), 0, 0, &probe.OriginX, &probe.OriginY,
                          &child);
    if (!className.empty())
        if (const long pid = probe.PidOf(probe.Win); pid > 0 && pid != probe.Child)
            owner = static_cast<pid_t>(pid);
    if (haveClient) {
        XWindowAttributes outer;
        if (!XGetWindowAttributes(probe.Dpy, probe.Win, &outer))
            Fail("the window vanished");
        const int border = (outer.width - clientW) / 2;
        if (outer.width < clientW || (outer.width - clientW) % 2 != 0 || outer.height - clientH - border < border) {
            stop();
            Fail("a " + std::to_string(outer.width) + "x" + std::to_string(outer.height) + " window holds no " +
                 std::to_string(clientW) + "x" + std::to_string(clientH) + " client area");
        }
        probe.OriginX += border;
        probe.OriginY += outer.height - clientH - border;
    }
    probe.UseShm = XShmQueryExtension(probe.Dpy);
    while (!(probe.Grab(area, pixels) && Matches(pixels, area, frame))) {
        if (gone())
            Fail(std::string(argv[k]) + " ended before its first frame");
        if (MsSince(started) > Limit) {
            stop();
            Fail("the expected picture did not appear within 30 s");
        }
        Pause(200);
    }
    const double startMs = MsSince(started);
    const long rss = ResidentKiB(owner > 0 ? owner : probe.Child);

    std::vector<double> latencies;
    int missed = 0;
    double keyCpuUs = 0; // the program's CPU time per timed key
    if (keys > 0) {
        // No window manager gives the focus; the program needs a moment to
        // take it before keys reach its focused control.
        if (haveClient)
            XTestFakeMotionEvent(probe.Dpy, DefaultScreen(probe.Dpy), probe.OriginX + clientW / 2,
                                 probe.OriginY + clientH / 2, CurrentTime);
        XSetInputFocus(probe.Dpy, probe.Win, RevertToParent, CurrentTime);
        XSync(probe.Dpy, False);
        Pause(300000);
        std::istringstream words(setup);
        std::string word;
        while (words >> word) {
            bool shift = false;
            if (word.rfind("shift+", 0) == 0) {
                shift = true;
                word = word.substr(6);
            }
            int times = 1;
            if (const auto star = word.find('*'); star != std::string::npos) {
                times = std::atoi(word.c_str() + star + 1);
                word = word.substr(0, star);
            }
            for (int t = 0; t < times; ++t) {
                probe.Key(word, shift);
                Pause(15000);
            }
        }
        Pause(500000);
        std::vector<std::uint32_t> before, now;
        const KeyCode codes[2] = {XKeysymToKeycode(probe.Dpy, XK_Right), XKeysymToKeycode(probe.Dpy, XK_Left)};
        const pid_t worker = owner > 0 ? owner : probe.Child;
        const long long cpuBefore = CpuNs(worker);
        for (int n = 0; n < keys; ++n) {
            if (!probe.Grab(watch, before))
                Fail("cannot read the screen");
            const auto pressed = Clock::now();
            XTestFakeKeyEvent(probe.Dpy, codes[n % 2], True, CurrentTime);
            XFlush(probe.Dpy);
            bool changed = false;
            while (MsSince(pressed) < 2000) {
                if (probe.Grab(watch, now) && now != before) {
                    changed = true;
                    break;
                }
                Pause(50);
            }
            const double ms = MsSince(pressed);
            XTestFakeKeyEvent(probe.Dpy, codes[n % 2], False, CurrentTime);
            XFlush(probe.Dpy);
            if (changed)
                latencies.push_back(ms);
            else
                ++missed;
            Pause(40000 + 1000 * (n % 7)); // no fixed rhythm to lock onto
        }
        // The pauses are idle for both programs, so what the program ran in
        // them is what the keys cost it, press and release.
        keyCpuUs = static_cast<double>(CpuNs(worker) - cpuBefore) / 1000.0 / keys;
    }
    stop();

    std::printf("{\"start_ms\": %.3f, \"rss_kib\": %ld, \"grab_ms\": %.4f, \"shm\": %s, \"keys_asked\": %d, "
                "\"keys_missed\": %d, \"key_cpu_us\": %.1f, \"key_ms\": [",
                startMs, rss, probe.GrabMs / static_cast<double>(std::max(1L, probe.Grabs)), probe.UseShm ? "true" : "false", keys, missed, keyCpuUs);
    for (std::size_t n = 0; n < latencies.size(); ++n)
        std::printf("%s%.3f", n ? ", " : "", latencies[n]);
    std::printf("]}\n");
    probe.Release();
    XCloseDisplay(probe.Dpy);
    return 0;
}
