// Service names of ports, and the host-name and address functions.

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/LRGlobals.h"
#include "script/LRVariable.h"
#include "system/LRSocket.h"

namespace {

// A name and its port as a plain number. uint16_t holds the whole port range, and the callers get
// the value in host byte order.
struct LRServiceName {
    const char *name;
    uint16_t port;
};

// Searched in order, case-sensitively; the first match wins.
const LRServiceName kServiceNames[] = {
    {"tcpmux", 1}, {"echo", 7}, {"discard", 9}, {"sink", 9}, {"null", 9}, {"systat", 11},
    {"users", 11}, {"daytime", 13}, {"netstat", 15}, {"qotd", 17}, {"quote", 17}, {"msp", 18},
    {"chargen", 19}, {"ftp-data", 20}, {"ftp", 21}, {"fsp", 21}, {"fspd", 21}, {"ssh", 22},
    {"telnet", 23}, {"private", 24}, {"smtp", 25}, {"mail", 25}, {"unassigned", 26},
    {"timserver", 37}, {"time", 37}, {"rlp", 39}, {"nameserver", 42}, {"name", 42}, {"whois", 43},
    {"re-mail-ck", 50}, {"domain", 53}, {"mtp", 57}, {"bootps", 67}, {"bootpc", 68}, {"tftp", 69},
    {"gopher", 70}, {"rje", 77}, {"finger", 79}, {"http", 80}, {"www", 80}, {"link", 87},
    {"ttylink", 87}, {"kerberos", 88}, {"kerberos5", 88}, {"krb5", 88}, {"supdup", 95},
    {"reserved", 100}, {"hostnames", 101}, {"hostname", 101}, {"iso-tsap", 102}, {"tsap", 102},
    {"csnet-ns", 105}, {"3com-tsmux", 106}, {"poppassd", 106}, {"rtelnet", 107}, {"pop-2", 109},
    {"postoffice", 109}, {"pop-3", 110}, {"portmapper", 111}, {"sunrpc", 111},
    {"authentication", 113}, {"auth", 113}, {"tap", 113}, {"sftp", 115}, {"uucp-path", 117},
    {"nntp", 119}, {"readnews", 119}, {"ntp", 123}, {"netbios-ns", 137}, {"netbios-dgm", 138},
    {"netbios-ssn", 139}, {"imap", 143}, {"imap2", 143}, {"snmp", 161}, {"snmp-trap", 162},
    {"snmptrap", 162}, {"cmip-man", 163}, {"cmip-agent", 164}, {"xdmcp", 177}, {"nextstep", 178},
    {"bgp", 179}, {"prospero", 191}, {"irc", 194}, {"smux", 199}, {"at-rtmp", 201},
    {"at-nbp", 202}, {"at-echo", 204}, {"at-zis", 206}, {"qmtp", 209}, {"wais", 210},
    {"z3950", 210}, {"ipx", 213}, {"imap3", 220}, {"rpc2portmap", 369}, {"codaauth2", 370},
    {"ulistserv", 372}, {"https", 443}, {"snpp", 444}, {"saft", 487}, {"npmp-local", 610},
    {"npmp-gui", 611}, {"hmmp-ind", 612}, {"exec", 512}, {"biff", 512}, {"login", 513},
    {"who", 513}, {"shell", 514}, {"syslog", 514}, {"printer", 515}, {"talk", 517}, {"ntalk", 518},
    {"route", 520}, {"router", 520}, {"routerd", 520}, {"timed", 525}, {"timeserver", 525},
    {"tempo", 526}, {"newdate", 526}, {"courier", 530}, {"rpc", 530}, {"conference", 531},
    {"chat", 531}, {"netnews", 532}, {"netwall", 533}, {"uucp", 540}, {"uucpd", 540},
    {"afpovertcp", 548}, {"remotefs", 556}, {"klogin", 543}, {"kshell", 544}, {"krcmd", 544},
    {"kerberos-adm", 749}, {"webster", 765}, {"ingreslock", 1524}, {"prospero-np", 1525},
    {"datametrics", 1645}, {"sa-msg-port", 1646}, {"radius", 1812}, {"radacct", 1813},
    {"cvspserver", 2401}, {"venus", 2430}, {"venus-se", 2431}, {"codasrv", 2432},
    {"codasrv-se", 2433}, {"mysql", 3306}, {"rfe", 5002}, {"cfengine", 5308}, {"bbs", 7000},
    {"kerberos4", 750}, {"kerberos_master", 751}, {"passwd_server", 752}, {"krb_prop", 754},
    {"krbupdate", 760}, {"kpasswd", 761}, {"kpop", 1109}, {"knetd", 2053}, {"zephyr-srv", 2102},
    {"zephyr-clt", 2103}, {"zephyr-hm", 2104}, {"eklogin", 2105}, {"supfilesrv", 871},
    {"supfiledbg", 1127}, {"rtmp", 1}, {"nbp", 2}, {"echo", 4}, {"zip", 6}, {"mailq", 174},
    {"ssmtp", 465}, {"gdomap", 538}, {"snews", 563}, {"ssl-ldap", 636}, {"omirr", 808},
    {"rsync", 873}, {"simap", 993}, {"spop3", 995}, {"socks", 1080}, {"rmtcfg", 1236},
    {"xtel", 1313}, {"support", 1529}, {"cfinger", 2003}, {"ninstall", 2150}, {"afbackup", 2988},
    {"icp", 3130}, {"postgres", 5432}, {"fax", 4557}, {"hylafax", 4559}, {"noclog", 5354},
    {"hostmon", 5355}, {"ircd", 6667}, {"webcache", 8080}, {"tproxy", 8081}, {"mandelspawn", 9359},
    {"amanda", 10080}, {"kamanda", 10081}, {"amandaidx", 10082}, {"amidxtape", 10083},
    {"isdnlog", 20011}, {"vboxd", 20012}, {"binkp", 24554}, {"asp", 27374}, {"tfido", 60177},
    {"fido", 60179}, {"linuxconf", 98}, {"swat", 901},
};

// Leaves the text in LRresult, the shared result. The lookups below call this only when they fail,
// so a successful lookup leaves whatever the result held before.
void setResult(const char *text)
{
    LRresult->setText(LRStringRef(text));
}

// The text before the first "|" or ":".
std::string hostPart(const std::string &text)
{
    // With neither separator present find_first_of gives npos, and substr then takes the whole
    // text. "example.com:80|x" gives "example.com", and ":80" gives an empty string, which callers
    // must expect.
    return text.substr(0, text.find_first_of("|:"));
}

// IPv4 only. The address is in network byte order, as the socket calls deliver it, and inet_ntop
// expects just that, so no byte swap belongs here.
std::string dotted(const in_addr &address)
{
    // INET_ADDRSTRLEN counts the terminating zero. Starting from "" makes a failed conversion
    // answer an empty string instead of stray bytes.
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

} // namespace

// Scans the table from the front and answers 0 for an unknown name; no entry uses port 0, so 0
// cannot be mistaken for a match. The order of the table matters for repeated names: "echo" stands
// at 7 and again at 4, and the answer is 7.
uint16_t lookupServiceName(const std::string &name)
{
    for (const LRServiceName &s : kServiceNames)
        if (name == s.name)
            return s.port;
    return 0;
}

std::string getHostName()
{
    // One byte more than gethostname is told about. It need not terminate a name it had to cut
    // short, so the last byte is set to zero by hand afterwards.
    char name[257] = "";
    if (gethostname(name, 256) != 0)
        return std::string();
    name[256] = '\0';
    return name;
}

// Answers the IPv4 addresses of the host, one per line in the resolver's order, without a line
// feed after the last. On failure it answers an empty string and sets the result. The call waits
// for the resolver, so a slow name server holds up the caller.
std::string hostNameToAddress(const std::string &text)
{
    std::string host = hostPart(text);
    addrinfo hints = {};
    // Asking for AF_INET alone is what makes the cast to sockaddr_in in the loop valid. Allowing
    // other families here would need a check of ai_family there.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    // An empty host, as from ":80", is turned away before the resolver sees it. When getaddrinfo
    // fails there is no list to free, so this path returns without freeaddrinfo.
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
        setResult("invalid host address");
        return std::string();
    }
    std::string list;
    for (addrinfo *a = found; a != nullptr; a = a->ai_next) {
        std::string one = dotted(reinterpret_cast<sockaddr_in *>(a->ai_addr)->sin_addr);
        // The resolver lists an address once per protocol it serves.
        if (("\n" + list + "\n").find("\n" + one + "\n") != std::string::npos)
            continue;
        // The separator goes before each address but the first, which keeps the end of the list
        // free of a line feed.
        if (!list.empty())
            list += '\n';
        list += one;
    }
    // The loop walks nodes that belong to this list, so it is released only after the last address
    // has been copied into text.
    freeaddrinfo(found);
    return list;
}

// The reverse lookup: takes a dotted IPv4 address, with anything from the first separator on
// ignored, and answers the host's name. It fails the same way as hostNameToAddress, and it too
// waits for the resolver.
std::string hostAddressToName(const std::string &text)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    char name[NI_MAXHOST] = "";
    // inet_pton answers 1 only for a well-formed address, so a host name given here fails at once.
    // NI_NAMEREQD makes an address without a name an error; otherwise getnameinfo would hand back
    // the digits as if they were a name.
    if (inet_pton(AF_INET, hostPart(text).c_str(), &address.sin_addr) != 1 ||
        getnameinfo(reinterpret_cast<sockaddr *>(&address), sizeof address, name, sizeof name, nullptr,
                    0, NI_NAMEREQD) != 0) {
        setResult("invalid host address");
        return std::string();
    }
    return name;
}

// Both ends of a socket are read the same way and differ only in the system call. An empty string
// stands for a closed socket, an unconnected one when the peer is asked for, or an address that is
// not IPv4; LRresult is not touched.
static std::string socketAddress(const LRSocket &socket, bool peer)
{
    if (socket.descriptor < 0)
        return std::string();
    sockaddr_in address = {};
    socklen_t length = sizeof address;
    sockaddr *a = reinterpret_cast<sockaddr *>(&address);
    int got = peer ? getpeername(socket.descriptor, a, &length) : getsockname(socket.descriptor, a, &length);
    // The family is checked because a socket of another family also succeeds here, with its
    // address cut to the size of sockaddr_in, and its bytes would then be read as an IPv4 address.
    if (got != 0 || address.sin_family != AF_INET)
        return std::string();
    return dotted(address.sin_addr);
}

std::string getSocketLocalAddress(const LRSocket &socket)
{
    return socketAddress(socket, false);
}

// The shared case is decided before the descriptor is looked at, since the descriptor cannot tell
// one sender from another. Other sockets ask the system for the connected peer.
std::string getSocketPeerAddress(const LRSocket &socket)
{
    // A per-sender datagram socket's peer is the sender of its name.
    if (socket.shared)
        return hostPart(socket.name);
    return socketAddress(socket, true);
}
