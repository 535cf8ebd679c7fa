.pragma library

// The page navigator nearest to `item`: the first StackView among its ancestors, or null.
function navigatorOf(item) {
    for (var p = item ? item.parent : null; p; p = p.parent) {
        if (typeof p.pop === "function" && typeof p.push === "function" && p.depth !== undefined)
            return p
    }
    return null
}

// Whether the navigator around `item` has a page under the current one.
function canGoBack(item) {
    var navigator = navigatorOf(item)
    return navigator !== null && navigator.depth > 1
}

// Closes the current page when there is one under it; otherwise calls `leave` (which leaves the module).
function goBackOrLeave(item, leave) {
    var navigator = navigatorOf(item)
    if (navigator !== null && navigator.depth > 1)
        navigator.pop()
    else
        leave()
}
