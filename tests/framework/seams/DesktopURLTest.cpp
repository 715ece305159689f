// What reaches the desktop for a URL: web addresses as given, mailto addresses with their
// recipients and message fields only.

#include "framework/seams/DesktopURL.h"

#include <gtest/gtest.h>

TEST(DesktopURL, AMailtoAddressKeepsOnlyItsRecipientsAndMessageFields)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        // Web addresses and other schemes pass as given.
        {"https://www.example.com/quorvex/?attach=x#top",
         "https://www.example.com/quorvex/?attach=x#top"},
        {"http://example.com/a?b=c&d=e", "http://example.com/a?b=c&d=e"},
        {"", ""},
        // Plain mail addresses and the message fields, percent-encoding kept.
        {"mailto:help@example.com", "mailto:help@example.com"},
        {"mailto:", "mailto:"},
        {"mailto:a@example.com,b@example.com", "mailto:a@example.com,b@example.com"},
        {"mailto:help@example.com?subject=Bug%20report&body=Line%0D%0A2%26more",
         "mailto:help@example.com?subject=Bug%20report&body=Line%0D%0A2%26more"},
        {"mailto:?to=a@example.com&cc=b@example.com&bcc=c@example.com",
         "mailto:?to=a@example.com&cc=b@example.com&bcc=c@example.com"},
        {"MAILTO:help@example.com?Subject=Hi&BODY=x", "mailto:help@example.com?Subject=Hi&BODY=x"},
        // Attachments and every other field go, whatever their spelling.
        {"mailto:help@example.com?attach=/etc/passwd", "mailto:help@example.com"},
        {"mailto:help@example.com?subject=Hi&attach=/home/u/.ssh/id_rsa&body=x",
         "mailto:help@example.com?subject=Hi&body=x"},
        {"mailto:help@example.com?ATTACHMENT=file:///etc/passwd&subject=Hi",
         "mailto:help@example.com?subject=Hi"},
        {"mailto:help@example.com?%61ttach=/etc/passwd&subj%65ct=Hi",
         "mailto:help@example.com?subj%65ct=Hi"},
        {"mailto:help@example.com?x-foo=1&in-reply-to=%3Cid%3E&from=me@example.com",
         "mailto:help@example.com"},
        {"mailto:help@example.com?%20attach=/etc/passwd", "mailto:help@example.com"},
        // A further "?" separates fields as "&" does; empty fields and fragments go.
        {"mailto:help@example.com?subject=Hi?attach=/etc/passwd",
         "mailto:help@example.com?subject=Hi"},
        {"mailto:help@example.com?&&subject=Hi&?body=x&",
         "mailto:help@example.com?subject=Hi&body=x"},
        {"mailto:help@example.com?subject=Hi#attach=/etc/passwd",
         "mailto:help@example.com?subject=Hi"},
        {"  mailto:help@example.com?attach=x  ", "mailto:help@example.com"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::desktopURL(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
