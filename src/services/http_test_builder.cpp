/*
 * Builds the page's widgets first, gathers pointers to them in the settings, and only then adds
 * the component that fills and toggles them. The finished tree is handed to the canvas last.
 */
#include "services/http_test_builder.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "services/http_test.h"
#include "ui/ui_kit.h"

namespace tw {

HttpTest& BuildHttpTest(Node& canvas, std::optional<FetchTestConfig> config) {
    auto root = ui::ScreenRoot("HttpTest");
    Node& card = ui::PopupCard(*root, {960, 1500});
    ui::Label(card, "Title", "FETCH TEST", {{0.5f, 1}, {0, -80}, {800, 100}}, ui::FontSize::Heading, ui::Palette::TextDark);

    HttpTest::Settings s;
    // If the environment gives nothing either, the page is still built, and the component reports
    // the missing configuration when enabled.
    s.config = config ? std::move(config) : FetchTestConfig::FromEnvironment();
    Node& text = ui::Label(card, "TestText", "", {{0.5f, 1}, {0, -330}, {860, 340}}, ui::FontSize::Small,
                           ui::Palette::TextDark, Alignment::UpperLeft);
    s.testText = text.GetComponent<Text>();
    Node& picture = ui::Box(card, "RawImage", {{0.5f, 0.5f}, {0, -60}, {512, 512}});
    // Clear until the downloaded image arrives.
    s.rawImage = &ui::AddImage(picture, Color(1, 1, 1, 0));
    // OnClick reads this node's active state to decide between showing and hiding.
    s.movie = &ui::Panel(card, "Movie", {{0.5f, 0}, {0, 330}, {860, 60}}, Color::Hex(0x202830));
    ui::Label(*s.movie, "Label", "movie", {{0.5f, 0.5f}, {0, 0}, {860, 60}}, ui::FontSize::Small);

    HttpTest& test = root->AddComponent<HttpTest>(std::move(s));
    HttpTest* self = &test;
    ui::TextButton(card, "FetchButton", "FETCH", {{0.5f, 0}, {-200, 150}, {380, 120}}, ui::Palette::Primary,
                   [self] { self->OnClick(); });
    // A plain pointer, because root is moved into the canvas below; the node's address does not
    // change with that move.
    Node* rootNode = root.get();
    ui::TextButton(card, "HttpTestCloseButton", "CLOSE", {{0.5f, 0}, {200, 150}, {380, 120}}, ui::Palette::Secondary,
                   [rootNode] { rootNode->SetActive(false); });
    canvas.AddChild(std::move(root));
    return test;
}

}  // namespace tw
