import QtQuick

// The rounded card a screen of the login container sits on.
Rectangle {
    width: 628
    radius: 32
    color: "#e6102419"
    border.color: "#8fd4af37"
    border.width: 2
}
