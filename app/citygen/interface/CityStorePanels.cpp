#include "citygen/interface/CityStorePanels.h"

#include <utility>

#include "citygen/scene/SceneParts.h"

namespace citygen {

namespace {

const Json kCentre = Json::array({0.5, 0.5, 0.5, 0.5});

Json Small(const char* name, const char* text, double x, double y, int size = 26) {
    Json l = Label(name, text, Json::array({x, y}), size);
    l["components"][0]["fields"]["SizeDelta"] = Json::array({340, 40});
    return l;
}

// A bar of 300 x 18 with its caption on the left.
Json Bar(const std::string& panel, const char* name, const char* caption, double y) {
    Json fill = Element("Fill", Json::array({Backdrop(Json::array({0.95, 0.7, 0.2, 1}))}));
    Json bar = Element(name,
                       Json::array({Backdrop(Json::array({0.2, 0.2, 0.25, 1})),
                                    Component("UI.Slider", {{"Interactable", false}, {"FillRect", panel + "/" + name + "/Fill"}})}),
                       kCentre, Json::array({300, 18}), Json::array({90, y}));
    bar["children"] = Json::array({fill});
    return Json::array({Small((std::string(name) + "Caption").c_str(), caption, -190, y), bar});
}

Json Hidden(Json o) {
    o["active"] = false;
    return o;
}

// A fact panel of `type`: it shares the name, description and requirement texts of the info
// area, and holds its own facts as children.
Json FactPanel(const std::string& info, const char* name, const char* component, const char* type, Json fields, Json children) {
    fields["Type"] = type;
    fields["ItemName"] = info + "/Name";
    fields["Description"] = info + "/Description";
    fields["LvlRequirement"] = info + "/Level";
    fields["VipRequirement"] = info + "/Vip";
    Json panel = Element(name, Json::array({Component(component, std::move(fields))}), kCentre, Json::array({700, 160}),
                         Json::array({0, -80}));
    panel["children"] = std::move(children);
    return Hidden(std::move(panel));
}

}  // namespace

Json StoreInfo(const std::string& screen) {
    const std::string info = screen + "/Info";
    const std::string weapons = info + "/Weapons";
    Json weaponFacts = Json::array();
    for (Json& part : Bar(weapons, "Damage", "DAMAGE", 60)) weaponFacts.push_back(std::move(part));
    for (Json& part : Bar(weapons, "Speed", "SPEED", 25)) weaponFacts.push_back(std::move(part));
    weaponFacts.push_back(Small("DefenceIgnorence", "", -120, -10));
    weaponFacts.push_back(Small("DamageType", "", 200, -10));
    Json ammo = Element("Ammo", Json::array(), kCentre, Json::array({700, 50}), Json::array({0, -55}));
    ammo["children"] = Json::array({Element("Icon", Json::array({Component("UI.Image")}), kCentre, Json::array({40, 40}), Json::array({-300, 0})),
                                    Small("Type", "", -160, 0),
                                    ClickingButton("Buy", "AMMO", Json::array({180, 0}),
                                                   ClickCall(weapons, "ShopInfoPanelWeapons", "JumpToAmmoBuying"))});
    ammo["children"][2]["components"][0]["fields"]["SizeDelta"] = Json::array({180, 50});
    weaponFacts.push_back(std::move(ammo));
    Json weaponPanel = FactPanel(info, "Weapons", "ShopInfoPanelWeapons", "Weapon",
                                 {{"DamageSlider", weapons + "/Damage"},
                                  {"AttackSpeedSlider", weapons + "/Speed"},
                                  {"DefenceIgnorenceText", weapons + "/DefenceIgnorence"},
                                  {"DamageTypeText", weapons + "/DamageType"},
                                  {"AmmoTypeContainer", weapons + "/Ammo"},
                                  {"AmmoTypeText", weapons + "/Ammo/Type"},
                                  {"AmmoTypeImage", weapons + "/Ammo/Icon"}},
                                 std::move(weaponFacts));
    const std::string ammoPath = info + "/Ammo";
    Json ammoPanel = FactPanel(info, "Ammo", "ShopInfoPanelAmmo", "PatronContainer",
                               {{"AmmoTypeText", ammoPath + "/AmmoType"}, {"CurrAmmoAmountText", ammoPath + "/Amount"}},
                               Json::array({Small("AmmoType", "", 0, 40), Small("Amount", "", 0, 0)}));
    Json basePanel = FactPanel(info, "Default", "ShopInfoPanel", "None", Json::object(), Json::array());

    const std::string blocked = info + "/Blocked";
    Json notice = Element("Blocked", Json::array({Backdrop(Json::array({0.35, 0.05, 0.05, 0.9}))}), kCentre, Json::array({700, 70}),
                          Json::array({0, -200}));
    notice["children"] = Json::array({Small("Caption", "LOCKED UNTIL LEVEL", -150, 0, 28), Small("Level", "", 40, 0, 32),
                                      Hidden(Element("Vip", Json::array({Component("UI.Image"), Component("UI.Button", {{"OnClick",
                                                                            ClickCall(info, "ShopInfoPanelManager", "JumpToVIP")}})}),
                                                     kCentre, Json::array({60, 60}), Json::array({250, 0})))});
    Json manager = Component("ShopInfoPanelManager", {{"DefaultInfoPanelPrefab", info + "/Default"},
                                                      {"InfoPanelsPrefabs", Json::array({weapons, ammoPath})},
                                                      {"ReqSatisfiedColor", Json::array({1, 1, 1, 1})},
                                                      {"ReqNotSatisfiedColor", Json::array({1, 0.25, 0.25, 1})},
                                                      {"BlockedItemPanel", blocked},
                                                      {"VIPImage", blocked + "/Vip"},
                                                      {"LvlText", blocked + "/Level"}});
    Json area = Element("Info", Json::array({manager}), kCentre, Json::array({700, 300}), Json::array({400, 100}));
    area["children"] = Json::array({Label("Name", "", Json::array({0, 120}), 48), Label("Description", "", Json::array({0, 70}), 26),
                                    Small("LevelCaption", "LEVEL", -250, 25), Small("Level", "", -170, 25),
                                    Small("VipCaption", "VIP", 110, 25), Small("Vip", "", 190, 25), basePanel, weaponPanel, ammoPanel,
                                    Hidden(std::move(notice))});
    return area;
}

}  // namespace citygen
