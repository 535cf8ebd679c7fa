import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Plyx.Components

// The frame's navigator over its stack of pages, and the maker of the dialogs the pages open. The frame makes
// one with its stack and hands it to ModuleNavigation, through which pages and dialogs reach it:
//   ModuleNavigation.push("assessments", {}), ModuleNavigation.popUntil("assessments"), PlyxDialog.show(...)
// Pages are named by their route (see Routes). The stack is never emptied: where going back would leave no
// page, the module is left instead.
QtObject {
    id: navigator

    // The frame's stack of pages.
    required property T.StackView view

    // The table of routes; the module's own unless a test gives another.
    property Routes routes: Routes {
    }
    // The file of each kind of dialog, relative to this one. Like the pages, a dialog is compiled when the
    // first one of its kind opens, not with the frame.
    readonly property var dialogSources: ({
            "card": "../dialogs/PlyxDialogPopup.qml",
            "fullScreen": "../dialogs/PlyxFullScreenDialog.qml",
            "bottomSheet": "../dialogs/PlyxBottomSheet.qml"
        })
    // The dialog components made so far, by kind.
    property var dialogComponents: ({})

    readonly property int depth: navigator.view ? navigator.view.depth : 0

    // The page of `routeName` with its parameters on top of the current page (or in its place with
    // `replacing`, or as the first page without a transition with `immediate`). Null when the route is
    // unknown or a parameter is missing.
    function open(routeName: var, parameters: var, replacing: var, immediate: var): var {
        const page = navigator.routes.page(routeName);
        if (!navigator.view || !page) {
            console.warn("no page for the route", routeName);
            return null;
        }
        const properties = {};
        for (const name of navigator.routes.parameters(routeName)) {
            if (!parameters || !(name in parameters)) {
                console.warn("the route", routeName, "needs its parameter", name);
                return null;
            }
            properties[name] = parameters[name];
        }
        if (replacing && navigator.depth > 0) {
            navigator.markTaken(navigator.depth - 1);
            return navigator.view.replace(page, properties, StackView.ReplaceTransition);
        }
        return navigator.view.push(page, properties, immediate ? StackView.Immediate : StackView.PushTransition);
    }

    // The page of `routeName` in place of `page`, found by identity: only while `page` is the current page
    // and is not leaving. Null otherwise.
    function replacePage(page: var, routeName: var, parameters: var): var {
        const current = navigator.view ? navigator.view.currentItem : null;
        const plyxPage = page as PlyxPage;
        if (!current || current !== page || (plyxPage && plyxPage.leaving))
            return null;
        return navigator.open(routeName, parameters, true, false);
    }

    // Closes pages until the topmost page of `routeName` is on top. Nothing happens when there is no such
    // page, or when it is already on top.
    function popUntil(routeName: var): var {
        for (let i = navigator.depth - 1; i >= 0; --i) {
            const page = navigator.view.get(i, StackView.DontLoad);
            if (page && page.objectName === routeName) {
                navigator.popTo(i);
                return;
            }
        }
    }

    // Removes the pages above `index` (the bottom page is 0), telling each of them first that it leaves.
    function popTo(index: var): var {
        if (index < 0 || index >= navigator.depth - 1)
            return;
        for (let i = navigator.depth - 1; i > index; --i)
            navigator.markTaken(i);
        navigator.view.pop(navigator.view.get(index, StackView.DontLoad));
    }

    // Whether the current page answers the back gesture itself; if so, it is told.
    function pageHandlesBack(): var {
        const page = navigator.view ? navigator.view.currentItem as PlyxPage : null;
        if (!page || !page.handlesBack)
            return false;
        page.backRequested();
        return true;
    }

    // The page of the stack that holds `item`, or null.
    function pageOf(item: var): var {
        for (let i = navigator.depth - 1; i >= 0; --i) {
            const page = navigator.view.get(i, StackView.DontLoad);
            for (let p = item as Item; p; p = p.parent) {
                if (p === page)
                    return page;
            }
        }
        return null;
    }

    // Makes a dialog ("card", "fullScreen" or "bottomSheet") on the window's overlay with `properties`, and
    // opens it. It belongs to `context`, the item that opens it: it is destroyed with that item, so none of
    // its actions can run once the item is gone, even while the page stays. It belongs to that item's page
    // as well, which closes it when it starts to leave. It is destroyed once closed. A leaving page opens none.
    function openDialog(context: var, kind: var, properties: var): var {
        const component = navigator.dialogComponent(kind === "fullScreen" || kind === "bottomSheet" ? kind : "card");
        const contextItem = context as Item;
        const owner = navigator.pageOf(contextItem) as PlyxPage;
        const overlay = contextItem ? contextItem.Overlay.overlay : null;
        if (!component || !overlay || (owner && owner.leaving))
            return null;
        const initial = Object.assign({
                "parent": overlay
            }, properties);
        const popup = component.createObject(contextItem, initial) as Popup;
        if (!popup)
            return null;
        // The list destroys the dialog once it has closed.
        ModuleNavigation.addDialog(popup, owner);
        // From the moment the item's destruction begins its context is gone, so the dialog closes then and
        // takes no more input, even while the item waits to be deleted.
        contextItem.Component.destruction.connect(popup, popup.close);
        popup.open();
        return popup;
    }

    // The component of a kind of dialog, made on first use; null when its file cannot be loaded (logged).
    function dialogComponent(kind: string): Component {
        const made = navigator.dialogComponents[kind];
        if (made)
            return made;
        const source = Qt.resolvedUrl(navigator.dialogSources[kind]);
        const component = Qt.createComponent(source, Component.PreferSynchronous, navigator);
        if (!component || component.status !== Component.Ready) {
            console.warn("the dialog", kind, "cannot be loaded:", component ? component.errorString() : source);
            if (component)
                component.destroy();
            return null;
        }
        navigator.dialogComponents[kind] = component;
        return component;
    }

    function markTaken(index: int): void {
        const item = navigator.view.get(index, StackView.DontLoad);
        const page = item as PlyxPage;
        if (page)
            page.taken = true;
        else
            ModuleNavigation.closeDialogsOf(item);
    }
}
